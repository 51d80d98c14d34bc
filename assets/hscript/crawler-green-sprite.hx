// The green crawler's picture: a strip of two 64-pixel steps.

function start(a) {
    var e = a[0];
    e.makeSprite([{name: "crawl", mapFile: "graphics/enemies/crawler-green.png", frameWidth: 64, origin: {x: 32, y: 20}}]);
    e.animate("crawl");
}
