// The models seen from the sun, depth only.
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (placement(aModel) * vec4(aPosition, 1.0));
}
