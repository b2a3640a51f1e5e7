/*
 * Vector and quaternion helpers for stepping, measuring angles and converting between rotation
 * forms. Angles are degrees at the interface and radians inside. Inputs to acos and asin are
 * clamped, since rounding can carry a cosine just past 1 and the result would be NaN.
 * rotateTowards builds on angleBetween and slerp, and euler and eulerAngles share one rotation
 * order.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 delta = to - from;
    float len = delta.length();
    // Returns the target itself, so repeated steps end exactly on it; the second test avoids
    // dividing by a length near zero.
    if (len <= maxStep || len < 1e-8f) return to;
    return from + delta / len * maxStep;
}

float angleBetween(Vec3 a, Vec3 b) {
    float denominator = std::sqrt(a.sqrLength() * b.sqrLength());
    if (denominator < 1e-12f) return 0;
    return std::acos(std::clamp(dot(a, b) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDegrees, float yDegrees, float zDegrees) {
    // The rightmost factor applies first: roll about z, then pitch about x, then yaw about y.
    // eulerAngles depends on this order.
    return angleAxis(yDegrees, Vec3::up()) * angleAxis(xDegrees, Vec3::right()) *
           angleAxis(zDegrees, Vec3::forward());
}

namespace {
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Adding 360 to a tiny negative remainder can round to 360 itself, which would break the range
    // [0, 360). -90 becomes 270.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    // Rows of the rotation matrix R = Ry * Rx * Rz, read back in that order.
    float r02 = 2 * (x * z + w * y);
    float r12 = 2 * (y * z - w * x);
    float r22 = 1 - 2 * (x * x + y * y);
    float r10 = 2 * (x * y + w * z);
    float r11 = 1 - 2 * (x * x + z * z);
    // r12 is minus the sine of the pitch, so pitch lies within 90 degrees of level before
    // wrapping; -30 is returned as 330.
    float pitch = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float yaw, roll;
    if (std::fabs(r12) < 0.99999f) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: yaw and roll share one axis, so put it all in yaw.
        float r00 = 1 - 2 * (y * y + z * z);
        float r20 = 2 * (x * z - w * y);
        yaw = std::atan2(-r20, r00);
        roll = 0;
    }
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg),
            wrapDegrees(roll * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return identity();
    Vec3 r = cross(up, f).normalized();
    // An up vector parallel to the view direction gives no right axis, so another reference vector
    // supplies it.
    if (r.sqrLength() < 1e-12f) r = cross(Vec3::forward(), f).normalized();
    Vec3 u = cross(f, r);
    // Columns of the basis matrix are r, u, f.
    float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch takes s as four times one quaternion component and divides by it. Choosing a
    // component that is large keeps the divisor away from zero; for the identity, trace is 3, s is
    // 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // Close together, sin(theta) nears zero and the division below loses precision, so blend
    // linearly and renormalize.
    if (cosine > 0.9995f) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        return q.normalized();
    }
    float theta = std::acos(cosine);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .normalized();
}

float angleBetween(Quat a, Quat b) {
    // The dot product is the cosine of half the angle, hence the doubling; fabs treats q and -q as
    // equal, keeping the result within 0 to 180.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle < 1e-4f) return to;
    // The fraction of the way that maxDegrees covers: 30 of 90 degrees gives t = 1/3, and a limit
    // beyond the angle lands on the target.
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
