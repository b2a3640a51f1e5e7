// The primitives: a unit shape placed by its instance's matrix, with the instance's colour.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aUnlit;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out float vUnlit;
void main() {
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
    // The inverse transpose of a matrix without shear: each column divided by its squared
    // length, so that a stretched box keeps normals square to its faces.
    mat3 m = mat3(aModel);
    vec3 squares = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(squares, vec3(1e-8)));
    vColor = aColor;
    vUnlit = aUnlit;
}
