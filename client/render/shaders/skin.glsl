// A program made with SKINNED defined places a corner by up to four joints of its figure. The
// joints' matrices of every figure drawn this frame lie in one texture, four texels (the columns)
// each, a model's figures one after the other in the order of their copies; a batch names where
// its model's start and how many joints a figure has. Without SKINNED a corner moves with its
// copy alone.
#ifdef SKINNED
layout(location = 9) in vec4 aJoints;
layout(location = 10) in vec4 aWeights;
uniform sampler2D uJointMatrices;
uniform int uFirstJoint;
uniform int uJointCount;

mat4 jointMatrix(float joint) {
    int texel = (uFirstJoint + gl_InstanceID * uJointCount + int(joint)) * 4;
    int width = textureSize(uJointMatrices, 0).x;
    ivec2 at = ivec2(texel % width, texel / width);
    return mat4(texelFetch(uJointMatrices, at, 0), texelFetch(uJointMatrices, at + ivec2(1, 0), 0),
                texelFetch(uJointMatrices, at + ivec2(2, 0), 0),
                texelFetch(uJointMatrices, at + ivec2(3, 0), 0));
}

// The copy's placement times the corner's share of its joints.
mat4 placement(mat4 model) {
    mat4 skin = aWeights.x * jointMatrix(aJoints.x) + aWeights.y * jointMatrix(aJoints.y);
    if (aWeights.z > 0.0) skin += aWeights.z * jointMatrix(aJoints.z);
    if (aWeights.w > 0.0) skin += aWeights.w * jointMatrix(aJoints.w);
    return model * skin;
}
#else
mat4 placement(mat4 model) {
    return model;
}
#endif
