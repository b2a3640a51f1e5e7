// What falls through the air around the eye (snow, leaves, pollen): each point a flake of its own
// (from its number), drifting down through a box that travels with the view, so that the flakes
// around the eye never run out. Display only.
uniform mat4 uViewProjection;
uniform float uTime;
uniform float uBox;          // metres along a side of the box of flakes
uniform float uPixelsAtOne;  // a flake's size in pixels at one metre
uniform vec2 uFall;          // metres per second down: the slowest and the spread above it
uniform float uSway;         // metres a flake swings either side
uniform float uFlutter;      // how fast it swings and turns
uniform float uSize;         // metres across
uniform vec3 uColors[3];     // each flake takes one
out vec4 vFog;
out vec3 vColor;
out float vTurn;

vec3 hash3(float n) {
    return fract(sin(vec3(n, n + 1.7, n + 3.1)) * vec3(43758.5453, 22578.1459, 19642.3490));
}

void main() {
    vec3 seed = hash3(float(gl_VertexID));
    vec3 p = seed * uBox;
    p.y -= uTime * (uFall.x + uFall.y * seed.x);
    float swing = uTime * uFlutter;
    p.x += sin(swing * 0.6 + seed.z * 6.2831) * uSway;
    p.z += cos(swing * 0.5 + seed.y * 6.2831) * uSway;
    vec3 world = uEye + mod(p - uEye, uBox) - 0.5 * uBox;
    gl_Position = uViewProjection * vec4(world, 1.0);
    gl_PointSize = clamp(uPixelsAtOne * uSize / max(gl_Position.w, 0.1), 1.0, 9.0);
    vFog = fogTo(world);
    vColor = uColors[int(seed.y * 2.999)];
    vTurn = swing * (0.5 + seed.z) + seed.x * 6.2831;
}
