// The red bat: hovers, swaying across the track, then dives back toward the player, over and
// over; every two seconds it arms a shot. After eight seconds beside the runner it makes off
// ahead along the track and leaves once out of view.

function start(a) {
    var e = a[0];
    var hover = e.tlNew(null);
    e.tlPushAct(null, "hover", [e], 60);
    var dive = e.tlNew("dive", true);
    e.tlPushAct("dive", "dive", [e], 30);
    hover.makeLink(true, dive);
    dive.makeLink(true, hover);
    e.nextAction();
}

// The queue's standing action: [enemy, player, progress].
function main(a) {
    var e = a[0];
    e.storageNew("age", 0);
    var age = e.storageGet("age") + 1;
    e.storageOld("age", age);
    if (age % 120 == 0) e.isShooting = true;
    if (age >= 480) e.isEscaping = true;
}

// Every frame of the escape: ten more along the track than the level, so it pulls away ahead.
function escape(a) {
    var e = a[0];
    e.vy = e.vy - 10;
}

function hover(a) {
    var e = a[0];
    var p = a[1];
    e.vx = e.vx - Math.cos(p * Math.PI * 2) * 2;
    return null;
}

function dive(a) {
    var e = a[0];
    e.vy = e.vy + 3;
    return null;
}

function shoot(a) {
    var e = a[0];
    e.storageNew("shots", 0);
    e.storageOld("shots", e.storageGet("shots") + 1);
}

// Met while moving: [enemy, player, the entity met]. The player's own body hurts nothing; an
// attack costs one hit point.
function onHit(a) {
    if (a[2] == a[1]) return 0;
    return 1;
}

function onDeath(a) {
    return true;
}
