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

// Start-up glue hand-off: the glue passes the module handle to the host when the module loads.
OAPIFUNC void InitLib(HINSTANCE hModule);
// The host's conversion of a compiler date ("Aug 28 2016") into a version number.
OAPIFUNC int Date2Int(const char *date);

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
OAPIFUNC SURFHANDLE oapiCreateSurface(HBITMAP hBmp, bool release_bmp = true);
OAPIFUNC SURFHANDLE oapiCreateSurface(int width, int height);
OAPIFUNC void oapiDestroySurface(SURFHANDLE surf);
const DWORD SURF_NO_CK = 0xFFFFFFFF;
OAPIFUNC DWORD oapiGetColour(DWORD red, DWORD green, DWORD blue);
OAPIFUNC bool oapiColourFill(SURFHANDLE tgt, DWORD fillcolor, int tgtx = 0, int tgty = 0, int w = 0, int h = 0);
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
