// The models: a primitive's corners placed by its copy's matrix, coloured by the vertex, the
// copy's tint and the material's base colour, made linear. The sky's and the sun's light on the
// surface are worked out per vertex (the models are low-poly, the ground's samples a couple of
// metres apart), the shadow per pixel; a program made with SHINE defined also gives smooth
// surfaces their highlight, per pixel.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec4 uBaseColor;
uniform float uUnlit;               // 1: shown in its own colour, without light
uniform mat4 uShadowMatrix;         // world to the shadow map's coordinates and depth
uniform float uShadowNormalOffset;  // metres a surface is lifted along its normal for the map
out vec2 vUv;
out vec4 vColor;
out vec3 vAmbient;  // the sky's light on the surface
out float vFacing;  // how squarely it faces the sun, 0 to 1
out vec4 vShadow;
out vec4 vFog;
out vec3 vPlace;   // metres in the model's own space, where its texture is laid
out vec3 vTurn;    // the way the face turns in that space
#ifdef SHINE
out vec3 vNormal;
out vec3 vWorld;
#endif
void main() {
    mat4 model = placement(aModel);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    // The inverse transpose of a matrix without shear: each column divided by its squared
    // length, so that a stretched part keeps normals square to its faces.
    mat3 m = mat3(model);
    vec3 squares = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(squares, vec3(1e-8))));
    vec3 lengths = sqrt(squares);
    vPlace = aPosition * lengths;
    vTurn = aNormal / max(lengths, vec3(1e-4));
    vAmbient = mix(ambientOn(n) + flashOn(world.xyz, n), vec3(1.0), uUnlit);
    vFacing = max(dot(n, -uSunDirection), 0.0) * (1.0 - uUnlit);
    // Lifted along the normal, a lit surface does not shadow itself at grazing sunlight.
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
#ifdef SHINE
    vNormal = n;
    vWorld = world.xyz;
#endif
    vUv = aUv;
    vec4 color = aColor * aTint * uBaseColor;
    vColor = vec4(linearOf(color.rgb), color.a);
    vFog = fogTo(world.xyz);
}
