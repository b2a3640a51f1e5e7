in vec4 vFog;
in vec4 vColor;
in vec3 vCorner;
out vec4 fragColor;
void main() {
    // A corner with `round` set fades to a disc (a particle); a line's quad stays square.
    float fade = vCorner.z > 0.5 ? 1.0 - smoothstep(0.4, 1.0, length(vCorner.xy)) : 1.0;
    fragColor = vec4(shown(fogged(vColor.rgb, vFog)), vColor.a * fade);
}
