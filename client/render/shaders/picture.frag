// A studio's light on a model in the menus: a warm key light from the upper left in front, a
// cool fill from the right, the sky's light from above and less bounced from below. The view
// looks along +z, so a light on the viewer's side lies toward -z. Written as sRGB, the colours
// the interface draws as they are.
in vec3 vNormal;
in vec3 vColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 key = normalize(vec3(-0.5, 0.75, -0.6));
    vec3 fill = normalize(vec3(0.8, 0.1, -0.4));
    vec3 light = vec3(1.0, 0.95, 0.86) * (1.1 * max(dot(n, key), 0.0)) +
                 vec3(0.62, 0.72, 0.9) * (0.35 * max(dot(n, fill), 0.0)) +
                 vec3(mix(0.16, 0.34, n.y * 0.5 + 0.5));
    fragColor = vec4(pow(clamp(vColor * light, 0.0, 1.0), vec3(1.0 / 2.2)), 1.0);
}
