// Functions every enemy script shares, called as Toolbelt.f("name", [arguments]).

// [value, low, high]: the value kept within low..high.
function clamp(a) {
    var v = a[0];
    if (v < a[1]) return a[1];
    if (v > a[2]) return a[2];
    return v;
}

// [enemy, sensor]: how far a flying enemy dodges across the track this frame; 0 for no dodge.
// Each enemy keeps its own clock in its store; every 90 frames it dodges, alternating sides,
// by `sensor` times 2.
function eGetDodge(a) {
    var e = a[0];
    e.storageNew("dodgeClock", 0);
    var t = e.storageGet("dodgeClock") + 1;
    e.storageOld("dodgeClock", t);
    if (t % 90 != 0) return 0;
    var side = (t % 180 == 0) ? 1 : -1;
    return side * a[1] * 2;
}
