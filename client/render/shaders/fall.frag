in vec4 vFog;
in vec3 vColor;
in float vTurn;
uniform float uFlat;   // 0: a round flake; towards 1 a leaf, flatter as it turns edge-on
uniform float uAlpha;
out vec4 fragColor;
void main() {
    vec2 p = gl_PointCoord - vec2(0.5);
    // A leaf turns over as it falls: a round shape squeezed along a turning axis.
    float c = cos(vTurn), s = sin(vTurn);
    vec2 q = vec2(c * p.x - s * p.y, s * p.x + c * p.y);
    float squeeze = mix(1.0, 0.25 + 0.75 * abs(sin(vTurn * 0.7)), uFlat);
    float edge = length(vec2(q.x, q.y / max(squeeze, 0.05)));
    if (edge > 0.5) discard;
    fragColor = vec4(shown(fogged(vColor, vFog)), uAlpha * (1.0 - edge * 1.6 * (1.0 - uFlat)));
}
