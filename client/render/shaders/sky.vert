// One triangle over the whole screen at the far plane; each pixel's view ray for the sky.
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at distance 1
uniform vec3 uUp;     // scaled by its half-height
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(corner, 1.0, 1.0);
    vRay = uForward + corner.x * uRight + corner.y * uUp;
}
