// A model's picture for the menus (client::texture::ModelPictures): its corners already turned
// to the view, in metres; the projection fits them to the picture. Colours are sRGB, made linear.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec3 vNormal;
out vec3 vColor;
void main() {
    gl_Position = uProjection * vec4(aPosition, 1.0);
    vNormal = aNormal;
    vColor = pow(aColor.rgb, vec3(2.2));
}
