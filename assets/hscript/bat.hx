// The bat kind: a flying enemy with three hit points that dodges across the track.

function start(a) {
    var e = a[0];
    e.enemyType = EnemyType.FLYING;
    e.hpMax = 3;
}

// The dodge: [enemy, vx at the start, vy at the start, distance, 0, progress]. The enemy moves
// by the amount vx drops in a frame, so easing vx down by the distance moves it across.
function moveEaseChild(a) {
    var e = a[0];
    var p = a[5];
    var eased = 1 - (1 - p) * (1 - p);
    e.vx = a[1] - a[3] * eased;
    e.dodging = p < 1;
    return true;
}
