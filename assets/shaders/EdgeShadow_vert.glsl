// Bent tilemap vertex shader: the texture shader's stage plus the cell's neighbour mask.
#ifdef GL_ES
precision mediump float;
#endif

attribute vec4 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
attribute float aNeighbors;
varying vec2 vTexCoord;
varying vec4 vColor;
varying float vNeighbors;
uniform mat4 uMatrix;

void main(void) {
	vColor = vec4(aColor.bgr * aColor.a, aColor.a);
	vTexCoord = aTexCoord;
	vNeighbors = aNeighbors;
	gl_Position = uMatrix * aPosition;
}
