// The red bat's picture: a strip of four 48-pixel wing beats.

function start(a) {
    var e = a[0];
    e.makeSprite([{name: "fly", mapFile: "graphics/enemies/bat-red.png", frameWidth: 48, origin: {x: 24, y: 20}}]);
    e.animate("fly");
}
