// The green crawler: creeps from side to side across the track, a full sway every second,
// while falling back along the track toward the runner. After eight seconds it scuttles off
// ahead along the track and leaves once out of view.

function start(a) {
    var e = a[0];
    e.pushAction("creep", [e], 60);
}

function update(a) {
    var e = a[0];
    e.storageNew("age", 0);
    var age = e.storageGet("age") + 1;
    e.storageOld("age", age);
    if (age >= 480) e.isEscaping = true;
}

// Every frame of the escape: ten more along the track than the level, so it pulls away ahead.
function escape(a) {
    var e = a[0];
    e.vy = e.vy - 10;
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
