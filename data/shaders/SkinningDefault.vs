#version 330 core
// Skinning by up to 83 bones: each bone is three four-float rows (the first
// three columns of its matrix), so a position's skinned x, y and z are dot
// products with them. The vertex carries four weights and four bone indices.
uniform mat4 mViewProj;
uniform vec4 mBonesArray[249];

in vec3 aPosition;
in vec4 aBlendWeights;
in vec4 aBlendIndices;
in vec3 aNormal;
in vec2 aTexCoord;

out vec2 vTexCoord;

void main()
{
    vec4 p = vec4(aPosition, 1.0);
    vec3 skinned = vec3(0.0);
    for (int k = 0; k < 4; ++k) {
        int b = int(aBlendIndices[k]) * 3;
        skinned += aBlendWeights[k] * vec3(dot(p, mBonesArray[b]), dot(p, mBonesArray[b + 1]),
                                           dot(p, mBonesArray[b + 2]));
    }
    // The skinning vertices keep v turned over.
    vTexCoord = vec2(aTexCoord.x, 1.0 - aTexCoord.y);
    gl_Position = devicePosition(mViewProj * vec4(skinned, 1.0));
}
