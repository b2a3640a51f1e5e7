// Lines and particles: camera-facing quads built on the CPU, in world space.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aCorner;
uniform mat4 uViewProjection;
out vec4 vFog;
out vec4 vColor;
out vec3 vCorner;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vFog = fogTo(aPosition);
    vColor = vec4(linearOf(aColor.rgb), aColor.a);
    vCorner = aCorner;
}
