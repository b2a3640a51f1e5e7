in vec3 vNormal;
in vec4 vColor;
in float vUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * facing);
    fragColor = vec4(mix(lit, vColor.rgb, vUnlit), vColor.a);
}
