#version 330 core
uniform mat4 mModelViewProj;
in vec3 aPosition;
void main()
{
    gl_Position = devicePosition(mModelViewProj * vec4(aPosition, 1.0));
}
