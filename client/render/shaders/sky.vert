// The sky over the whole screen at the far plane, as a grid of cells: each corner works out the
// gradient and the sun's glow along its view ray and the pixels between blend them, which a
// software renderer shades for a fraction of the cost of working them out per pixel. With
// CLOUD_SAMPLES 0 the corners work the clouds out too (soft ones, for the low quality).
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at distance 1
uniform vec3 uUp;     // scaled by its half-height
uniform ivec2 uCells;
out vec3 vRay;
out vec3 vSky;
#if CLOUD_SAMPLES == 0
out float vCover;
#endif
void main() {
    // Six corners a cell, two triangles, the cells numbered along the rows.
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID % 6;
    ivec2 offset = ivec2(corner == 1 || corner == 2 || corner == 4 ? 1 : 0,
                         corner == 2 || corner == 4 || corner == 5 ? 1 : 0);
    ivec2 at = ivec2(cell % uCells.x, cell / uCells.x) + offset;
    vec2 screen = vec2(at) / vec2(uCells) * 2.0 - 1.0;
    gl_Position = vec4(screen, 1.0, 1.0);
    vRay = uForward + screen.x * uRight + screen.y * uUp;
    vec3 ray = normalize(vRay);
    vSky = skyAlong(ray);
#if CLOUD_SAMPLES == 0
    vCover = cloudCover(textureLod(uCloudNoise, cloudPlace(ray) * 0.4, 2.0).r, ray);
#endif
}
