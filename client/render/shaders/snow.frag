in vec4 vFog;
uniform vec3 uFlakeColor;
out vec4 fragColor;
void main() {
    float edge = length(gl_PointCoord - vec2(0.5));
    if (edge > 0.5) discard;
    fragColor = vec4(shown(fogged(uFlakeColor, vFog)), 0.85 * (1.0 - edge * 1.6));
}
