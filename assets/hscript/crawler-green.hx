// The green crawler: creeps from side to side across the track, a full sway every second,
// while falling back along the track toward the runner.

function start(a) {
    var e = a[0];
    e.pushAction("creep", [e], 60);
}

// [enemy, progress]: half the sway one way, half the other; then the sway starts again.
function creep(a) {
    var e = a[0];
    var p = a[1];
    var step = Toolbelt.f("clamp", [(0.5 - p) * 6, -1.5, 1.5]);
    e.vx = e.vx - step;
    e.vy = e.vy + 2;
    if (p >= 1) e.forceAction("creep", [e], 60);
}

function onHit(a) {
    if (a[2] == a[1]) return 0;
    return 1;
}
