// The crawler kind: a plain (untyped) enemy with two hit points.

function start(a) {
    var e = a[0];
    e.hpMax = 2;
}
