// VESSEL2 and VESSEL3: the host's default callbacks, and the light emitters it owns.
#include "world/world.h"

// The base constructor has already set version to 0. Each derived constructor overwrites it after
// its base is done, so the most derived class decides the final value.
VESSEL2::VESSEL2(OBJHANDLE hVessel, int fmodel) : VESSEL(hVessel, fmodel) { version = 1; }

void VESSEL2::clbkSetClassCaps(FILEHANDLE) {}
void VESSEL2::clbkSaveState(FILEHANDLE scn) { SaveDefaultState(scn); }
void VESSEL2::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    // Hands over one scenario line at a time until the reader reports the end; a class that
    // overrides this callback has to run such a loop itself to consume its lines.
    char *line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) ParseScenarioLineEx(line, status);
}
void VESSEL2::clbkSetStateEx(const void *status) { DefSetStateEx(status); }
void VESSEL2::clbkPostCreation() {}
void VESSEL2::clbkFocusChanged(bool, OBJHANDLE, OBJHANDLE) {}
void VESSEL2::clbkPreStep(double, double, double) {}
void VESSEL2::clbkPostStep(double, double, double) {}
bool VESSEL2::clbkPlaybackEvent(double, double, const char *, const char *) { return false; }
void VESSEL2::clbkVisualCreated(VISHANDLE, int) {}
void VESSEL2::clbkVisualDestroyed(VISHANDLE, int) {}
void VESSEL2::clbkDrawHUD(int, const HUDPAINTSPEC *, HDC) {}
void VESSEL2::clbkRCSMode(int) {}
void VESSEL2::clbkADCtrlMode(DWORD) {}
void VESSEL2::clbkHUDMode(int) {}
void VESSEL2::clbkMFDMode(int, int) {}
void VESSEL2::clbkNavMode(int, bool) {}
void VESSEL2::clbkDockEvent(int, OBJHANDLE) {}
void VESSEL2::clbkAnimate(double) {}
int VESSEL2::clbkConsumeDirectKey(char *) { return 0; }
int VESSEL2::clbkConsumeBufferedKey(DWORD, bool, char *) { return 0; }
// The generic cockpit is the one view that loads by default; the panel and virtual cockpit loaders
// below return false unless a class overrides them.
bool VESSEL2::clbkLoadGenericCockpit() { return true; }
bool VESSEL2::clbkLoadPanel(int) { return false; }
bool VESSEL2::clbkPanelMouseEvent(int, int, int, int) { return false; }
bool VESSEL2::clbkPanelRedrawEvent(int, int, SURFHANDLE) { return false; }
bool VESSEL2::clbkLoadVC(int) { return false; }
bool VESSEL2::clbkVCMouseEvent(int, int, VECTOR3 &) { return false; }
bool VESSEL2::clbkVCRedrawEvent(int, int, SURFHANDLE) { return false; }

VESSEL3::VESSEL3(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) { version = 2; }
int VESSEL3::clbkGeneric(int, int, void *) { return 0; }

// Starts as an active light of no type, white without ambient part and directed along +z; the
// derived constructors set the type.
LightEmitter::LightEmitter()
    : ltype(LT_NONE), active(true), intensity(1.0), intensityRef(nullptr), pos{}, dir{{0, 0, 1}},
      col_diff{1, 1, 1, 0}, col_spec{1, 1, 1, 0}, col_ambi{0, 0, 0, 0} {}
LightEmitter::~LightEmitter() = default;
void LightEmitter::Activate(bool act) { active = act; }
void LightEmitter::SetIntensity(double in) {
    intensity = in;
    // Without dropping the reference, GetIntensity would go on reading the caller's variable and
    // ignore the value just set.
    intensityRef = nullptr;
}
// The pointer is kept and read at each GetIntensity call, so the variable must live as long as it
// is referenced. Null returns to the stored intensity.
void LightEmitter::SetIntensityRef(double *pin) { intensityRef = pin; }
double LightEmitter::GetIntensity() const { return intensityRef != nullptr ? *intensityRef : intensity; }

PointLight::PointLight(const VECTOR3 &p, double r, double att0, double att1, double att2, COLOUR4 diffuse,
                       COLOUR4 specular, COLOUR4 ambient)
    : range(r), att{att0, att1, att2} {
    // These members belong to LightEmitter, whose constructor has already filled in its defaults,
    // so they are assigned here and not in the initialiser list.
    ltype = LT_POINT;
    pos = p;
    col_diff = diffuse;
    col_spec = specular;
    col_ambi = ambient;
}

SpotLight::SpotLight(const VECTOR3 &p, const VECTOR3 &d, double r, double att0, double att1, double att2,
                     double u, double pu, COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient)
    : PointLight(p, r, att0, att1, att2, diffuse, specular, ambient), umbra(u), penumbra(pu) {
    // Replaces the LT_POINT that the PointLight constructor set just before.
    ltype = LT_SPOT;
    dir = d;
}
