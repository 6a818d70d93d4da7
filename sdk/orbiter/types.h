// Basic host types: handles, vectors, matrices, colours and the Windows names the modules use.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

// Host functions and classes live in the host; default visibility lets a module built with hidden
// symbols still bind to them (what a module exports is fixed by its version script).
#define OAPIFUNC __attribute__((visibility("default")))
#define DLLCLBK extern "C" __attribute__((visibility("default")))

// Windows names that module code spells.
typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef unsigned int UINT;
typedef int BOOL;
typedef const char *LPCSTR;
typedef char *LPSTR;
typedef struct HINSTANCE__ *HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HBITMAP__ *HBITMAP;
typedef struct HDC__ *HDC;
typedef struct HWND__ *HWND;
typedef void *HANDLE;
// A routine found by name; cast to its real type before the call.
typedef void (*FARPROC)();
typedef DWORD COLORREF;
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define MAKEINTRESOURCEA(i) ((LPCSTR)(uintptr_t)(WORD)(i))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))

// Host handles: opaque, never reused by the host, null means "none".
typedef struct OBJHANDLE__ *OBJHANDLE;
typedef struct MESHHANDLE__ *MESHHANDLE;
typedef struct DEVMESHHANDLE__ *DEVMESHHANDLE;
typedef struct SURFHANDLE__ *SURFHANDLE;
typedef struct PROPELLANT__ *PROPELLANT_HANDLE;
typedef struct THRUSTER__ *THRUSTER_HANDLE;
typedef struct THGROUP__ *THGROUP_HANDLE;
typedef struct DOCK__ *DOCKHANDLE;
typedef struct ATTACHMENT__ *ATTACHMENTHANDLE;
typedef struct FILE__ *FILEHANDLE;
typedef struct AIRFOIL__ *AIRFOILHANDLE;
typedef struct CTRLSURF__ *CTRLSURFHANDLE;
typedef struct PSTREAM__ *PSTREAM_HANDLE;
typedef void *VISHANDLE;
typedef struct NOTEHANDLE__ *NOTEHANDLE;
typedef unsigned int UINT_ANIM;

union VECTOR3 {
    double data[3];
    struct {
        double x, y, z;
    };
};

union MATRIX3 {
    double data[9];
    struct {
        double m11, m12, m13, m21, m22, m23, m31, m32, m33;
    };
};

struct COLOUR4 {
    float r, g, b, a;
};

inline VECTOR3 _V(double x, double y, double z) {
    VECTOR3 v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

inline VECTOR3 operator+(const VECTOR3 &a, const VECTOR3 &b) { return _V(a.x + b.x, a.y + b.y, a.z + b.z); }
inline VECTOR3 operator-(const VECTOR3 &a, const VECTOR3 &b) { return _V(a.x - b.x, a.y - b.y, a.z - b.z); }
inline VECTOR3 operator-(const VECTOR3 &a) { return _V(-a.x, -a.y, -a.z); }
inline VECTOR3 operator*(const VECTOR3 &a, double f) { return _V(a.x * f, a.y * f, a.z * f); }
inline VECTOR3 operator/(const VECTOR3 &a, double f) { return _V(a.x / f, a.y / f, a.z / f); }
inline VECTOR3 &operator+=(VECTOR3 &a, const VECTOR3 &b) {
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
    return a;
}
inline VECTOR3 &operator-=(VECTOR3 &a, const VECTOR3 &b) {
    a.x -= b.x;
    a.y -= b.y;
    a.z -= b.z;
    return a;
}
inline VECTOR3 &operator*=(VECTOR3 &a, double f) {
    a.x *= f;
    a.y *= f;
    a.z *= f;
    return a;
}
inline VECTOR3 &operator/=(VECTOR3 &a, double f) {
    a.x /= f;
    a.y /= f;
    a.z /= f;
    return a;
}
inline double dotp(const VECTOR3 &a, const VECTOR3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline VECTOR3 crossp(const VECTOR3 &a, const VECTOR3 &b) {
    return _V(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y);
}
inline double length(const VECTOR3 &a) { return std::sqrt(dotp(a, a)); }
inline void normalise(VECTOR3 &a) { a /= length(a); }
inline VECTOR3 unit(const VECTOR3 &a) { return a / length(a); }

inline MATRIX3 _M(double m11, double m12, double m13, double m21, double m22, double m23, double m31, double m32,
                  double m33) {
    MATRIX3 m;
    m.m11 = m11;
    m.m12 = m12;
    m.m13 = m13;
    m.m21 = m21;
    m.m22 = m22;
    m.m23 = m23;
    m.m31 = m31;
    m.m32 = m32;
    m.m33 = m33;
    return m;
}
inline VECTOR3 mul(const MATRIX3 &A, const VECTOR3 &b) {
    return _V(A.m11 * b.x + A.m12 * b.y + A.m13 * b.z, A.m21 * b.x + A.m22 * b.y + A.m23 * b.z,
              A.m31 * b.x + A.m32 * b.y + A.m33 * b.z);
}
inline VECTOR3 tmul(const MATRIX3 &A, const VECTOR3 &b) {
    return _V(A.m11 * b.x + A.m21 * b.y + A.m31 * b.z, A.m12 * b.x + A.m22 * b.y + A.m32 * b.z,
              A.m13 * b.x + A.m23 * b.y + A.m33 * b.z);
}
inline MATRIX3 mul(const MATRIX3 &A, const MATRIX3 &B) {
    return _M(A.m11 * B.m11 + A.m12 * B.m21 + A.m13 * B.m31, A.m11 * B.m12 + A.m12 * B.m22 + A.m13 * B.m32,
              A.m11 * B.m13 + A.m12 * B.m23 + A.m13 * B.m33, A.m21 * B.m11 + A.m22 * B.m21 + A.m23 * B.m31,
              A.m21 * B.m12 + A.m22 * B.m22 + A.m23 * B.m32, A.m21 * B.m13 + A.m22 * B.m23 + A.m23 * B.m33,
              A.m31 * B.m11 + A.m32 * B.m21 + A.m33 * B.m31, A.m31 * B.m12 + A.m32 * B.m22 + A.m33 * B.m32,
              A.m31 * B.m13 + A.m32 * B.m23 + A.m33 * B.m33);
}

// Osculating elements of an orbit: semi-major axis (m), eccentricity, inclination, longitude of the
// ascending node, longitude of periapsis and mean longitude at the reference date (radians).
struct ELEMENTS {
    double a;
    double e;
    double i;
    double theta;
    double omegab;
    double L;
};

// What follows from the elements: semi-minor axis, periapsis and apoapsis distances (m), mean, true and
// eccentric anomalies, mean and true longitudes (radians), linear eccentricity (m), period and the times
// to the next periapsis and apoapsis passage (s).
struct ORBITPARAM {
    double SMi;
    double PeD;
    double ApD;
    double MnA;
    double TrA;
    double MnL;
    double TrL;
    double EcA;
    double Lec;
    double T;
    double PeT;
    double ApT;
};

// Frames of orbital elements: the ecliptic one, or the equator of the reference body.
const int FRAME_ECL = 0;
const int FRAME_EQU = 1;

const double PI = 3.14159265358979323846;
const double PI05 = PI * 0.5;
const double PI2 = PI * 2.0;
const double RAD = PI / 180.0;
const double DEG = 180.0 / PI;
const double G = 9.81;             // surface gravity (m/s^2)
const double GGRAV = 6.67259e-11;  // gravitational constant
