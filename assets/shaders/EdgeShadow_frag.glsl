// Bent tilemap fragment shader: darkens a shaded cell towards the sides where its neighbour
// holds another tile (a soft edge shadow). Mask bits used: 64 (next column), 16 (previous row),
// 4 (previous column), 1 (next row). The cell-local position comes from the texture coordinate
// in the 32-texel grid of a 256-texel picture. Output is premultiplied.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 vColor;
varying vec2 vTexCoord;
varying float vNeighbors;
uniform sampler2D uImage0;

float bitSet(float mask, float bitValue) {
	return mod(floor(mask / bitValue), 2.0);
}

void main(void) {
	vec4 color = texture2D(uImage0, vTexCoord);
	if (color.a == 0.0) {
		gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
		return;
	}
	float m = floor(vNeighbors + 0.5);
	vec2 local = fract(vTexCoord * 8.0);
	float edge = 0.25;
	float shade = 1.0;
	shade -= (1.0 - bitSet(m, 64.0)) * (1.0 - smoothstep(0.0, edge, 1.0 - local.x)) * 0.45;
	shade -= (1.0 - bitSet(m, 4.0)) * (1.0 - smoothstep(0.0, edge, local.x)) * 0.45;
	shade -= (1.0 - bitSet(m, 16.0)) * (1.0 - smoothstep(0.0, edge, local.y)) * 0.45;
	shade -= (1.0 - bitSet(m, 1.0)) * (1.0 - smoothstep(0.0, edge, 1.0 - local.y)) * 0.45;
	shade = clamp(shade, 0.2, 1.0);
	vec4 c = color * vColor;
	gl_FragColor = vec4(c.rgb * shade, c.a);
}
