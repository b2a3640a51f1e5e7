// Falling snow: each point a flake of its own (from its number), drifting down through a box
// that travels with the view, so that the flakes around the eye never run out. Display only.
uniform mat4 uViewProjection;
uniform float uTime;
uniform float uBox;          // metres along a side of the box of flakes
uniform float uPixelsAtOne;  // a flake's size in pixels at one metre
out vec4 vFog;

vec3 hash3(float n) {
    return fract(sin(vec3(n, n + 1.7, n + 3.1)) * vec3(43758.5453, 22578.1459, 19642.3490));
}

void main() {
    vec3 seed = hash3(float(gl_VertexID));
    vec3 p = seed * uBox;
    p.y -= uTime * (0.9 + 0.6 * seed.x);
    p.x += sin(uTime * 0.6 + seed.z * 6.2831) * 0.6;
    p.z += cos(uTime * 0.5 + seed.y * 6.2831) * 0.6;
    vec3 world = uEye + mod(p - uEye, uBox) - 0.5 * uBox;
    gl_Position = uViewProjection * vec4(world, 1.0);
    gl_PointSize = clamp(uPixelsAtOne * 0.03 / max(gl_Position.w, 0.1), 1.0, 5.0);
    vFog = fogTo(world);
}
