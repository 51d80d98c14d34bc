// Level backdrop fragment shader: a backdrop layer that lies behind the ground fades out below
// the ground line. uOriginY is the backdrop's origin measured upward from the screen's bottom
// edge; uMask is -1 (behind the ground: hidden below the origin line), 0 (nothing hidden) or 1
// (hidden above it). Output is premultiplied.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 vColor;
varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float uMask;
uniform float uOriginY;

void main(void) {
	vec4 color = texture2D(uImage0, vTexCoord);
	if (color.a == 0.0) {
		gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
		return;
	}
	float above = gl_FragCoord.y - uOriginY;
	float keep = 1.0;
	if (uMask < -0.5) keep = smoothstep(-8.0, 0.0, above);
	else if (uMask > 0.5) keep = 1.0 - smoothstep(0.0, 8.0, above);
	gl_FragColor = color * vColor * keep;
}
