// The render device's transforms: viewports, projections, the matrix modes
// and their stacks, and the 2D frame over the virtual screen.
#include "Render/RenderDeviceImpl.h"

#include "Render/Target.h"

#include <cmath>
#include <cstring>

namespace Render {

namespace {

math::Vector3 cross(const math::Vector3& a, const math::Vector3& b)
{
    return math::Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float dot(const math::Vector3& a, const math::Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

math::Vector3 normalized(const math::Vector3& v)
{
    float l = std::sqrt(dot(v, v));
    return l > 0 ? math::Vector3(v.x / l, v.y / l, v.z / l) : v;
}

// The rows of a turn of the given radians about the axis (row vectors: a
// point times the matrix is turned).
struct Linear3
{
    float r[3][3];
};

Linear3 rotationAxis(const math::Vector3& axis, float radians)
{
    math::Vector3 a = normalized(axis);
    float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
    return Linear3{{{t * a.x * a.x + c, t * a.x * a.y + s * a.z, t * a.x * a.z - s * a.y},
                    {t * a.x * a.y - s * a.z, t * a.y * a.y + c, t * a.y * a.z + s * a.x},
                    {t * a.x * a.z + s * a.y, t * a.y * a.z - s * a.x, t * a.z * a.z + c}}};
}

// The products below are l * m for an l that is the identity but for a few
// places, worked out from those places alone: a picture placed by its own
// matrix moves, scales and turns it every draw, and a whole product is four
// times the work.

// m = l * m for an l that moves by (x, y, z): only the last row changes.
void premultiplyTranslation(Matrix4& m, float x, float y, float z)
{
    for (int j = 0; j < 4; ++j)
        m(3, j) = x * m(0, j) + y * m(1, j) + z * m(2, j) + m(3, j);
}

// m = l * m for an l that maps the first three axes (turns, scales) and
// leaves the last row: the first three rows change.
void premultiplyLinear(Matrix4& m, const Linear3& l)
{
    float rows[3][4];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            rows[i][j] = l.r[i][0] * m(0, j) + l.r[i][1] * m(1, j) + l.r[i][2] * m(2, j);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            m(i, j) = rows[i][j];
}

// m = l * m for an l that scales each axis: each of the first three rows by its own factor.
void premultiplyScaling(Matrix4& m, float x, float y, float z)
{
    const float by[3] = {x, y, z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            m(i, j) *= by[i];
}

} // namespace

void RenderDeviceImpl::SetViewport(int x, int y, int w, int h)
{
    FRect r = currentTarget_ ? FRect(0, float(currentTarget_->width), 0, float(currentTarget_->height))
                             : GetScreenPixelRect();
    float vw = float(GetWidth()), vh = float(GetHeight());
    int X = int(r.xStart + (r.xEnd - r.xStart) * x / vw);
    int Y = int(r.yStart + (r.yEnd - r.yStart) * y / vh);
    int W = int((r.xEnd - r.xStart) * w / vw);
    int H = int((r.yEnd - r.yStart) * h / vh);
    viewport_ = IRect(X, Y, W, H);
    gl_.setViewport(X, Y, W, H);
}

void RenderDeviceImpl::SetFullViewport()
{
    viewport_ = IRect(0, 0, backWidth_, backHeight_);
    gl_.setViewport(0, 0, backWidth_, backHeight_);
}

void RenderDeviceImpl::SetScreenViewport() { SetViewport(0, 0, GetWidth(), GetHeight()); }

void RenderDeviceImpl::SetOrtho(float w, float h, float zn, float zf)
{
    Matrix4 m;
    for (float& e : m.m)
        e = 0.0f;
    m(0, 0) = 2.0f / w;
    m(1, 1) = 2.0f / h;
    m(2, 2) = 1.0f / (zf - zn);
    m(3, 0) = (0.5f * w + 0.5f) * (-2.0f) / w;
    m(3, 1) = (0.5f * h - 0.5f) * (-2.0f) / h;
    m(3, 2) = zn / (zn - zf);
    m(3, 3) = 1.0f;
    matrices_[1] = m;
    lastNear = zn;
    lastFar = zf;
    syncMatrices();
}

void RenderDeviceImpl::SetPerspective(float l, float r, float b, float t, float zn, float zf)
{
    matrices_[1] = Matrix4::PerspectiveOffCenterRH(l, r, b, t, zn, zf);
    lastNear = zn;
    lastFar = zf;
    syncMatrices();
}

void RenderDeviceImpl::SetLookAt(float ex, float ey, float ez, float tx, float ty, float tz)
{
    math::Vector3 eye(ex, ey, ez);
    math::Vector3 z = normalized(eye - math::Vector3(tx, ty, tz));
    math::Vector3 x = normalized(cross(math::Vector3(0, 1, 0), z));
    math::Vector3 y = cross(z, x);
    matrices_[0] = Matrix4(x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0,
                           -dot(x, eye), -dot(y, eye), -dot(z, eye), 1);
    syncMatrices();
}

Matrix4* RenderDeviceImpl::currentMatrix()
{
    return matrixMode_ >= 1 && matrixMode_ <= 10 ? &matrices_[matrixMode_ - 1] : nullptr;
}

void RenderDeviceImpl::syncMatrix(int index)
{
    float* place = index == 0 ? state_.world
                 : index == 1 ? state_.projection
                 : index >= 2 && index < 2 + Platform::DrawState::kStages ? state_.stages[index - 2].texMatrix
                              : nullptr;
    if (place)
        std::memcpy(place, matrices_[index].m, sizeof(float) * 16);
}

void RenderDeviceImpl::syncCurrentMatrix()
{
    // Only the matrix that changed: a picture placed by its own matrix
    // changes the world matrix three or four times a draw.
    syncMatrix(matrixMode_ - 1);
}

void RenderDeviceImpl::syncMatrices()
{
    for (int i = 0; i < 2 + Platform::DrawState::kStages; ++i)
        syncMatrix(i);
    std::memcpy(state_.view, view_.m, sizeof state_.view);
}

void RenderDeviceImpl::LoadIdentity()
{
    if (Matrix4* m = currentMatrix()) {
        m->SetIdentity();
        syncCurrentMatrix();
    }
}

void RenderDeviceImpl::MultMatrix(const Matrix4& x)
{
    if (Matrix4* m = currentMatrix()) {
        *m = x * *m;
        syncCurrentMatrix();
    }
}

void RenderDeviceImpl::LoadMatrix(const Matrix4& x)
{
    if (Matrix4* m = currentMatrix()) {
        *m = x;
        syncCurrentMatrix();
    }
}

void RenderDeviceImpl::Translate(const math::Vector3& v)
{
    Matrix4* m = currentMatrix();
    if (!m)
        return;
    if (matrixMode_ >= 3) {
        // 2D texture coordinates take their offset from the third row.
        m->SetIdentity();
        (*m)(2, 0) = v.x;
        (*m)(2, 1) = v.y;
    } else {
        premultiplyTranslation(*m, v.x, v.y, v.z);
    }
    syncCurrentMatrix();
}

void RenderDeviceImpl::Rotate(const math::Vector3& axis, float degrees)
{
    if (Matrix4* m = currentMatrix()) {
        premultiplyLinear(*m, rotationAxis(axis, degrees / 360.0f * 6.2831855f));
        syncCurrentMatrix();
    }
}

void RenderDeviceImpl::Scale(float x, float y, float z)
{
    if (Matrix4* m = currentMatrix()) {
        premultiplyScaling(*m, x, y, z);
        syncCurrentMatrix();
    }
}

void RenderDeviceImpl::ScaleUniform(float s)
{
    Matrix4* m = currentMatrix();
    if (!m)
        return;
    if (matrixMode_ >= 3) {
        float tx = (*m)(2, 0), ty = (*m)(2, 1);
        Matrix4 r;
        for (float& e : r.m)
            e = 0.0f;
        r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = s;
        r(2, 0) = tx;
        r(2, 1) = ty;
        *m = r;
    } else {
        premultiplyScaling(*m, s, s, s);
    }
    syncCurrentMatrix();
}

void RenderDeviceImpl::SetWorldMatrices(const std::vector<Matrix4>& matrices)
{
    // Kept for vertex blending by shader programs; fixed-function drawing uses world 0.
    worldMatrices_ = matrices;
}

void RenderDeviceImpl::PushMatrix()
{
    if (Matrix4* m = currentMatrix())
        stacks_[matrixMode_ - 1].push_back(*m);
}

void RenderDeviceImpl::PopMatrix()
{
    Matrix4* m = currentMatrix();
    if (!m || stacks_[matrixMode_ - 1].empty())
        return;
    *m = stacks_[matrixMode_ - 1].back();
    stacks_[matrixMode_ - 1].pop_back();
    syncCurrentMatrix();
}

int RenderDeviceImpl::GetMatrixStackDepth(int mode) const
{
    return mode >= 1 && mode <= 10 ? int(stacks_[mode - 1].size()) : 0;
}

void RenderDeviceImpl::SaveMatrices()
{
    savedWorld_ = matrices_[0];
    savedView_ = view_;
    savedProjection_ = matrices_[1];
    savedViewport_ = viewport_;
}

Matrix4 RenderDeviceImpl::GetViewProjectionMatrix() const { return view_ * matrices_[1]; }

Matrix4 RenderDeviceImpl::GetWorldViewProjectionMatrix() const { return matrices_[0] * view_ * matrices_[1]; }

IPoint RenderDeviceImpl::ProjectPoint(const math::Vector3& p) const
{
    Matrix4 m = savedWorld_ * savedView_ * savedProjection_;
    float x = p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0);
    float y = p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1);
    float w = p.x * m(0, 3) + p.y * m(1, 3) + p.z * m(2, 3) + m(3, 3);
    if (w != 0.0f) {
        x /= w;
        y /= w;
    }
    const IRect& v = savedViewport_;
    return IPoint(int(v.x + (1.0f + x) * v.width / 2.0f), int(v.y + (1.0f - y) * v.height / 2.0f));
}

void RenderDeviceImpl::Begin2D() { begin2D(float(GetWidth()), float(GetHeight())); }

void RenderDeviceImpl::Begin2DViewport(int x, int y, int width, int height)
{
    SetViewport(x, y, width, height);
    begin2D(float(width), float(height));
}

void RenderDeviceImpl::begin2D(float width, float height)
{
    SetMatrixMode(2);
    PushMatrix();
    SetMatrixMode(1);
    PushMatrix();
    lastNear = defaultNear;
    lastFar = defaultFar;
    SetOrtho(width, height, -1000.0f, 1000.0f);
    matrices_[0].SetIdentity();
    view_.SetIdentity();
    syncMatrices();
}

void RenderDeviceImpl::End2D()
{
    SetMatrixMode(1);
    PopMatrix();
    SetMatrixMode(2);
    PopMatrix();
    SetMatrixMode(1);
}

} // namespace Render
