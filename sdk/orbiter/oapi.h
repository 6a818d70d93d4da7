// Host API functions (oapi*), the start-up glue's host hand-off and the Windows calls modules make.
#pragma once

#include <strings.h>

#include "orbiter/types.h"
#include "orbiter/vessel.h"

enum FileAccessMode { FILE_IN, FILE_OUT, FILE_APP, FILE_IN_ZEROONFAIL };
enum PathRoot { ROOT, CONFIG, SCENARIOS, TEXTURES, TEXTURES2, MESHES, MODULES };

struct VCMFDSPEC {
    DWORD nmesh;
    DWORD ngroup;
};

struct VCHUDSPEC {
    DWORD nmesh;
    DWORD ngroup;
    VECTOR3 hudcnt;
    double size;
};

const int MFD_LEFT = 0;
const int MFD_RIGHT = 1;

// Vessels
OAPIFUNC OBJHANDLE oapiGetVesselByName(char *name);
OAPIFUNC OBJHANDLE oapiGetVesselByIndex(int index);
OAPIFUNC DWORD oapiGetVesselCount();
OAPIFUNC bool oapiIsVessel(OBJHANDLE hVessel);
OAPIFUNC VESSEL *oapiGetVesselInterface(OBJHANDLE hVessel);
OAPIFUNC OBJHANDLE oapiGetFocusObject();
OAPIFUNC VESSEL *oapiGetFocusInterface();
OAPIFUNC OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel);
OAPIFUNC OBJHANDLE oapiCreateVessel(const char *name, const char *classname, const VESSELSTATUS &status);
OAPIFUNC OBJHANDLE oapiCreateVesselEx(const char *name, const char *classname, const void *status);
OAPIFUNC bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget = 0);
OAPIFUNC void oapiGetObjectName(OBJHANDLE hObj, char *name, int n);
OAPIFUNC OBJHANDLE oapiGetObjectByName(char *name);
OAPIFUNC OBJHANDLE oapiGetGbodyByName(char *name);
OAPIFUNC double oapiGetSize(OBJHANDLE hObj);
OAPIFUNC double oapiGetMass(OBJHANDLE hObj);
OAPIFUNC void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3 *pos);
OAPIFUNC void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3 *vel);
OAPIFUNC void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3 *pos);
OAPIFUNC void oapiGetRelativeVel(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3 *vel);
// Longitude and latitude (radians) and distance from the centre of a global position over a body.
OAPIFUNC void oapiGlobalToEqu(OBJHANDLE hObj, const VECTOR3 &glob, double *lng, double *lat, double *rad);
// A vessel's mass without propellant (kg).
OAPIFUNC double oapiGetEmptyMass(OBJHANDLE hVessel);
OAPIFUNC void oapiSetEmptyMass(OBJHANDLE hVessel, double mass);
// The vessel docked at a docking port, or null.
OAPIFUNC OBJHANDLE oapiGetDockStatus(DOCKHANDLE dock);

// Time
OAPIFUNC double oapiGetSimTime();
OAPIFUNC double oapiGetSimStep();
OAPIFUNC double oapiGetSimMJD();
OAPIFUNC double oapiGetSysTime();
OAPIFUNC double oapiGetTimeAcceleration();
OAPIFUNC void oapiSetTimeAcceleration(double warp);

// Meshes, textures and surfaces
OAPIFUNC MESHHANDLE oapiLoadMeshGlobal(const char *fname);
OAPIFUNC SURFHANDLE oapiGetTextureHandle(MESHHANDLE hMesh, DWORD texidx);
OAPIFUNC SURFHANDLE oapiRegisterExhaustTexture(char *name);
OAPIFUNC SURFHANDLE oapiRegisterParticleTexture(char *name);

// A mesh's material (colours with alpha) and its properties.
struct MATERIAL {
    COLOUR4 diffuse;
    COLOUR4 ambient;
    COLOUR4 specular;
    COLOUR4 emissive;
    float power;
};
const DWORD MESHPROPERTY_MODULATEMATALPHA = 1;
OAPIFUNC MATERIAL *oapiMeshMaterial(MESHHANDLE hMesh, DWORD idx);
OAPIFUNC bool oapiSetMeshProperty(MESHHANDLE hMesh, DWORD property, DWORD value);
OAPIFUNC SURFHANDLE oapiCreateSurface(HBITMAP hBmp, bool release_bmp = true);
OAPIFUNC SURFHANDLE oapiCreateSurface(int width, int height);
OAPIFUNC void oapiDestroySurface(SURFHANDLE surf);
const DWORD SURF_NO_CK = 0xFFFFFFFF;
OAPIFUNC DWORD oapiGetColour(DWORD red, DWORD green, DWORD blue);
OAPIFUNC void oapiColourFill(SURFHANDLE tgt, DWORD fillcolor, int tgtx = 0, int tgty = 0, int w = 0, int h = 0);
OAPIFUNC void oapiBlt(SURFHANDLE tgt, SURFHANDLE src, int tgtx, int tgty, int srcx, int srcy, int w, int h,
                      DWORD ck = SURF_NO_CK);

// Files
OAPIFUNC FILEHANDLE oapiOpenFile(const char *fname, FileAccessMode mode, PathRoot root = ROOT);
OAPIFUNC void oapiCloseFile(FILEHANDLE f, FileAccessMode mode);
OAPIFUNC bool oapiReadItem_string(FILEHANDLE f, char *item, char *string);
OAPIFUNC bool oapiReadItem_float(FILEHANDLE f, char *item, double &val);
OAPIFUNC bool oapiReadItem_int(FILEHANDLE f, char *item, int &val);
OAPIFUNC bool oapiReadItem_bool(FILEHANDLE f, char *item, bool &val);
OAPIFUNC bool oapiReadItem_vec(FILEHANDLE f, char *item, VECTOR3 &val);
OAPIFUNC void oapiWriteItem_string(FILEHANDLE f, char *item, char *string);
OAPIFUNC void oapiWriteItem_float(FILEHANDLE f, char *item, double val);
OAPIFUNC void oapiWriteItem_int(FILEHANDLE f, char *item, int val);
OAPIFUNC void oapiWriteItem_bool(FILEHANDLE f, char *item, bool val);
OAPIFUNC void oapiWriteLine(FILEHANDLE f, char *line);
OAPIFUNC bool oapiReadScenario_nextline(FILEHANDLE scn, char *&line);
OAPIFUNC void oapiWriteScenario_string(FILEHANDLE scn, char *item, char *string);
OAPIFUNC void oapiWriteScenario_int(FILEHANDLE scn, char *item, int i);
OAPIFUNC void oapiWriteScenario_float(FILEHANDLE scn, char *item, double d);
OAPIFUNC void oapiWriteScenario_vec(FILEHANDLE scn, char *item, const VECTOR3 &vec);

// Cockpit
// Redraw modes of a cockpit area.
const int PANEL_REDRAW_NEVER = 0x00;
const int PANEL_REDRAW_ALWAYS = 0x01;
const int PANEL_REDRAW_MOUSE = 0x02;
const int PANEL_REDRAW_INIT = 0x03;
const int PANEL_REDRAW_USER = 0x04;
// Mouse events of a cockpit area (bits).
const int PANEL_MOUSE_IGNORE = 0x00;
const int PANEL_MOUSE_LBDOWN = 0x01;
const int PANEL_MOUSE_RBDOWN = 0x02;
const int PANEL_MOUSE_DOWN = 0x03;
const int PANEL_MOUSE_LBUP = 0x04;
const int PANEL_MOUSE_RBUP = 0x08;
const int PANEL_MOUSE_UP = 0x0C;
const int PANEL_MOUSE_LBPRESSED = 0x10;
const int PANEL_MOUSE_RBPRESSED = 0x20;
const int PANEL_MOUSE_PRESSED = 0x30;

OAPIFUNC void oapiVCRegisterArea(int id, int draw_event, int mouse_event);
OAPIFUNC void oapiVCSetAreaClickmode_Spherical(int id, const VECTOR3 &cnt, double rad);
// Asks the host for a redraw event of a cockpit area (panel_id -1: none, vc_id: the cockpit position).
OAPIFUNC void oapiTriggerRedrawArea(int panel_id, int vc_id, int area_id);
OAPIFUNC void oapiToggleMFD_on(int mfd);
OAPIFUNC int oapiSendMFDKey(int mfd, DWORD key);
OAPIFUNC bool oapiProcessMFDButton(int mfd, int bt, int event);
OAPIFUNC void oapiOpenMFD(int mode, int mfd);
OAPIFUNC void oapiVCRegisterMFD(int mfd, const VCMFDSPEC *spec);
OAPIFUNC void oapiVCSetNeighbours(int left, int right, int top, int bottom);
OAPIFUNC void oapiVCRegisterHUD(const VCHUDSPEC *spec);
OAPIFUNC bool oapiCameraInternal();
OAPIFUNC int oapiCockpitMode();

// Debug line
OAPIFUNC char *oapiDebugString();

// A one-line text entry box; the callback gets the text typed (true keeps it, false reopens the box).
typedef bool (*InputBoxClbk)(void *id, char *str, void *usrdata);
OAPIFUNC void oapiOpenInputBox(char *title, InputBoxClbk Clbk, char *buf = 0, int vislen = 20, void *usrdata = 0);

// A uniformly distributed number in [0, 1].
OAPIFUNC double oapiRand();

// Lift-induced drag coefficient of a wing: cl^2 / (pi A e), for aspect ratio A and efficiency factor e.
OAPIFUNC double oapiGetInducedDrag(double cl, double A, double e);
// Wave drag coefficient at Mach M: 0 up to M1, rising linearly to cmax at M2, cmax up to M3, then falling
// as cmax sqrt(M3^2 - 1) / sqrt(M^2 - 1).
OAPIFUNC double oapiGetWaveDrag(double M, double M1, double M2, double M3, double cmax);

// Key codes of the host's keyboard (scan codes).
const DWORD OAPI_KEY_ESCAPE = 0x01, OAPI_KEY_1 = 0x02, OAPI_KEY_2 = 0x03, OAPI_KEY_3 = 0x04, OAPI_KEY_4 = 0x05,
            OAPI_KEY_5 = 0x06, OAPI_KEY_6 = 0x07, OAPI_KEY_7 = 0x08, OAPI_KEY_8 = 0x09, OAPI_KEY_9 = 0x0A,
            OAPI_KEY_0 = 0x0B, OAPI_KEY_MINUS = 0x0C, OAPI_KEY_EQUALS = 0x0D, OAPI_KEY_BACK = 0x0E,
            OAPI_KEY_TAB = 0x0F, OAPI_KEY_Q = 0x10, OAPI_KEY_W = 0x11, OAPI_KEY_E = 0x12, OAPI_KEY_R = 0x13,
            OAPI_KEY_T = 0x14, OAPI_KEY_Y = 0x15, OAPI_KEY_U = 0x16, OAPI_KEY_I = 0x17, OAPI_KEY_O = 0x18,
            OAPI_KEY_P = 0x19, OAPI_KEY_LBRACKET = 0x1A, OAPI_KEY_RBRACKET = 0x1B, OAPI_KEY_RETURN = 0x1C,
            OAPI_KEY_LCONTROL = 0x1D, OAPI_KEY_A = 0x1E, OAPI_KEY_S = 0x1F, OAPI_KEY_D = 0x20, OAPI_KEY_F = 0x21,
            OAPI_KEY_G = 0x22, OAPI_KEY_H = 0x23, OAPI_KEY_J = 0x24, OAPI_KEY_K = 0x25, OAPI_KEY_L = 0x26,
            OAPI_KEY_SEMICOLON = 0x27, OAPI_KEY_APOSTROPHE = 0x28, OAPI_KEY_GRAVE = 0x29, OAPI_KEY_LSHIFT = 0x2A,
            OAPI_KEY_BACKSLASH = 0x2B, OAPI_KEY_Z = 0x2C, OAPI_KEY_X = 0x2D, OAPI_KEY_C = 0x2E, OAPI_KEY_V = 0x2F,
            OAPI_KEY_B = 0x30, OAPI_KEY_N = 0x31, OAPI_KEY_M = 0x32, OAPI_KEY_COMMA = 0x33, OAPI_KEY_PERIOD = 0x34,
            OAPI_KEY_SLASH = 0x35, OAPI_KEY_RSHIFT = 0x36, OAPI_KEY_MULTIPLY = 0x37, OAPI_KEY_LALT = 0x38,
            OAPI_KEY_SPACE = 0x39, OAPI_KEY_F1 = 0x3B, OAPI_KEY_F2 = 0x3C, OAPI_KEY_NUMPAD7 = 0x47,
            OAPI_KEY_NUMPAD8 = 0x48, OAPI_KEY_NUMPAD9 = 0x49, OAPI_KEY_SUBTRACT = 0x4A, OAPI_KEY_NUMPAD4 = 0x4B,
            OAPI_KEY_NUMPAD5 = 0x4C, OAPI_KEY_NUMPAD6 = 0x4D, OAPI_KEY_ADD = 0x4E, OAPI_KEY_NUMPAD1 = 0x4F,
            OAPI_KEY_NUMPAD2 = 0x50, OAPI_KEY_NUMPAD3 = 0x51, OAPI_KEY_NUMPAD0 = 0x52, OAPI_KEY_RCONTROL = 0x9D,
            OAPI_KEY_RALT = 0xB8;
// A key of the key-state array is held when its byte has the high bit set.
#define KEYDOWN(buf, key) ((buf)[key] & 0x80)
#define KEYMOD_LSHIFT(buf) (KEYDOWN(buf, OAPI_KEY_LSHIFT))
#define KEYMOD_RSHIFT(buf) (KEYDOWN(buf, OAPI_KEY_RSHIFT))
#define KEYMOD_SHIFT(buf) (KEYMOD_LSHIFT(buf) || KEYMOD_RSHIFT(buf))
#define KEYMOD_LCONTROL(buf) (KEYDOWN(buf, OAPI_KEY_LCONTROL))
#define KEYMOD_RCONTROL(buf) (KEYDOWN(buf, OAPI_KEY_RCONTROL))
#define KEYMOD_CONTROL(buf) (KEYMOD_LCONTROL(buf) || KEYMOD_RCONTROL(buf))
#define KEYMOD_LALT(buf) (KEYDOWN(buf, OAPI_KEY_LALT))
#define KEYMOD_RALT(buf) (KEYDOWN(buf, OAPI_KEY_RALT))
#define KEYMOD_ALT(buf) (KEYMOD_LALT(buf) || KEYMOD_RALT(buf))

// Windows file search.
const DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
const DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    char cFileName[260];
    char cAlternateFileName[14];
};
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

// Windows calls a module makes; the host stands in for them.
extern "C" {
// Files matching a pattern ("config\\UMMUIdConfig\\*.cfg") below the working folder, in name order.
OAPIFUNC HANDLE FindFirstFileA(LPCSTR lpFileName, WIN32_FIND_DATAA *lpFindFileData);
OAPIFUNC BOOL FindNextFileA(HANDLE hFindFile, WIN32_FIND_DATAA *lpFindFileData);
OAPIFUNC BOOL FindClose(HANDLE hFindFile);
OAPIFUNC HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);
OAPIFUNC BOOL DeleteObject(HANDLE ho);
// Text on a device context (the HUD's).
OAPIFUNC COLORREF SetTextColor(HDC hdc, COLORREF color);
OAPIFUNC BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
// Modules already loaded into the process, by file name, and their routines by name.
OAPIFUNC HMODULE GetModuleHandleA(LPCSTR lpModuleName);
OAPIFUNC FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
}
#define GetModuleHandle GetModuleHandleA
#define LoadBitmap LoadBitmapA
#define TextOut TextOutA

// The Windows C runtime's case-insensitive compares.
inline int _stricmp(const char *a, const char *b) { return strcasecmp(a, b); }
inline int _strnicmp(const char *a, const char *b, size_t n) { return strncasecmp(a, b, n); }
