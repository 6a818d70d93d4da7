// The vessel interface: VESSEL (host calls on one vessel), VESSEL2 (callbacks the host makes), VESSEL3,
// light emitters, beacons, state records and animation transforms.
#pragma once

#include "orbiter/types.h"

// Thruster group types, in the host's numbering.
enum THGROUP_TYPE {
    THGROUP_MAIN = 0,
    THGROUP_RETRO = 1,
    THGROUP_HOVER = 2,
    THGROUP_ATT_PITCHUP = 3,
    THGROUP_ATT_PITCHDOWN = 4,
    THGROUP_ATT_YAWLEFT = 5,
    THGROUP_ATT_YAWRIGHT = 6,
    THGROUP_ATT_BANKLEFT = 7,
    THGROUP_ATT_BANKRIGHT = 8,
    THGROUP_ATT_RIGHT = 9,
    THGROUP_ATT_LEFT = 10,
    THGROUP_ATT_UP = 11,
    THGROUP_ATT_DOWN = 12,
    THGROUP_ATT_FORWARD = 13,
    THGROUP_ATT_BACK = 14,
    THGROUP_USER = 0x40
};

enum AIRFOIL_ORIENTATION { LIFT_VERTICAL, LIFT_HORIZONTAL };

const UINT ALLDOCKS = static_cast<UINT>(-1);

// Navigation modes.
const int NAVMODE_KILLROT = 1;
const int NAVMODE_HLEVEL = 2;
const int NAVMODE_PROGRADE = 3;
const int NAVMODE_RETROGRADE = 4;
const int NAVMODE_NORMAL = 5;
const int NAVMODE_ANTINORMAL = 6;
const int NAVMODE_HOLDALT = 7;

// Reaction control modes.
const int RCS_NONE = 0;
const int RCS_ROT = 1;
const int RCS_LIN = 2;

// Mesh visibility modes (bit flags).
const WORD MESHVIS_NEVER = 0x00;
const WORD MESHVIS_EXTERNAL = 0x01;
const WORD MESHVIS_COCKPIT = 0x02;
const WORD MESHVIS_ALWAYS = 0x03;
const WORD MESHVIS_VC = 0x04;
const WORD MESHVIS_EXTPASS = 0x10;

// Beacon shapes.
const DWORD BEACONSHAPE_COMPACT = 0;
const DWORD BEACONSHAPE_DIFFUSE = 1;
const DWORD BEACONSHAPE_STAR = 2;

typedef void (*AirfoilCoeffFunc)(double aoa, double M, double Re, double *cl, double *cm, double *cd);
class VESSEL;
// The extended form: the vessel and the context given at creation come with each call.
typedef void (*AirfoilCoeffFuncEx)(VESSEL *v, double aoa, double M, double Re, void *context, double *cl, double *cm,
                                   double *cd);

// Control surfaces: what each one moves, and the axis it turns about.
enum AIRCTRL_TYPE {
    AIRCTRL_ELEVATOR,
    AIRCTRL_RUDDER,
    AIRCTRL_AILERON,
    AIRCTRL_FLAP,
    AIRCTRL_ELEVATORTRIM,
    AIRCTRL_RUDDERTRIM
};
const int AIRCTRL_AXIS_AUTO = 0;
const int AIRCTRL_AXIS_YPOS = 1;
const int AIRCTRL_AXIS_YNEG = 2;
const int AIRCTRL_AXIS_XPOS = 3;
const int AIRCTRL_AXIS_XNEG = 4;

// A particle stream (exhaust or re-entry glow), field by field in the host's order.
struct PARTICLESTREAMSPEC {
    DWORD flags;
    double srcsize;
    double srcrate;
    double v0;
    double srcspread;
    double lifetime;
    double growthrate;
    double atmslowdown;
    enum LTYPE { EMISSIVE, DIFFUSE } ltype;
    enum LEVELMAP { LVL_FLAT, LVL_LIN, LVL_SQRT, LVL_PLIN, LVL_PSQRT } levelmap;
    double lmin, lmax;
    enum ATMSMAP { ATM_FLAT, ATM_PLIN, ATM_PLOG } atmsmap;
    double amin, amax;
    SURFHANDLE tex;
};

struct BEACONLIGHTSPEC {
    DWORD shape;
    VECTOR3 *pos;
    VECTOR3 *col;
    double size;
    double falloff;
    double period;
    double duration;
    double tofs;
    bool active;
};

// A light source attached to a vessel; the host owns it.
class OAPIFUNC LightEmitter {
public:
    enum TYPE { LT_NONE, LT_POINT, LT_SPOT, LT_DIRECTIONAL };
    LightEmitter();
    virtual ~LightEmitter();
    TYPE GetType() const { return ltype; }
    void Activate(bool act);
    bool IsActive() const { return active; }
    void SetIntensity(double in);
    // The intensity read now: through the bound reference when there is one.
    double GetIntensity() const;
    void SetIntensityRef(double *pin);
    const double *GetIntensityRef() const { return intensityRef; }
    void SetPosition(const VECTOR3 &p) { pos = p; }
    VECTOR3 GetPosition() const { return pos; }
    void SetDirection(const VECTOR3 &d) { dir = d; }
    VECTOR3 GetDirection() const { return dir; }
    const COLOUR4 &GetDiffuseColour() const { return col_diff; }
    const COLOUR4 &GetSpecularColour() const { return col_spec; }
    const COLOUR4 &GetAmbientColour() const { return col_ambi; }

protected:
    TYPE ltype;
    bool active;
    double intensity;
    double *intensityRef;
    VECTOR3 pos;
    VECTOR3 dir;
    COLOUR4 col_diff, col_spec, col_ambi;
};

class OAPIFUNC PointLight : public LightEmitter {
public:
    PointLight(const VECTOR3 &p, double range, double att0, double att1, double att2, COLOUR4 diffuse,
               COLOUR4 specular, COLOUR4 ambient);
    double GetRange() const { return range; }
    const double *GetAttenuation() const { return att; }

protected:
    double range;
    double att[3];
};

class OAPIFUNC SpotLight : public PointLight {
public:
    SpotLight(const VECTOR3 &p, const VECTOR3 &d, double range, double att0, double att1, double att2,
              double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient);
    double GetUmbra() const { return umbra; }
    double GetPenumbra() const { return penumbra; }

protected:
    double umbra, penumbra;
};

// The state record of the host's original form (reference body and frame, position, velocity, attitude).
struct VESSELSTATUS {
    VECTOR3 rpos;
    VECTOR3 rvel;
    VECTOR3 vrot;
    VECTOR3 arot;
    double fuel;
    double eng_main;
    double eng_hovr;
    OBJHANDLE rbody;
    OBJHANDLE base;
    int port;
    int status;  // 0 freeflight, 1 landed
    VECTOR3 vdata[10];
    double fdata[10];
    DWORD flag[10];
};

// The extended state record; clbkSetStateEx and DefSetStateEx take a pointer to it.
struct VESSELSTATUS2 {
    DWORD version;  // 2
    DWORD flag;
    OBJHANDLE rbody;
    OBJHANDLE base;
    int port;
    int status;  // 0 freeflight, 1 landed
    VECTOR3 rpos;
    VECTOR3 rvel;
    VECTOR3 vrot;
    VECTOR3 arot;
    double surf_lng, surf_lat, surf_hdg;
    DWORD nfuel;
    struct FUELSPEC {
        DWORD idx;
        double level;
    } *fuel;
    DWORD nthruster;
    struct THRUSTSPEC {
        DWORD idx;
        double level;
    } *thruster;
    DWORD ndockinfo;
    struct DOCKINFOSPEC {
        DWORD idx;
        DWORD ridx;
        OBJHANDLE rvessel;
    } *dockinfo;
    DWORD xpdr;
};

// Mesh-group transforms of an animation component.
class OAPIFUNC MGROUP_TRANSFORM {
public:
    enum TYPE { NULLTRANSFORM, ROTATE, TRANSLATE, SCALE };
    MGROUP_TRANSFORM() : mesh(0), grp(0), ngrp(0) {}
    MGROUP_TRANSFORM(UINT _mesh, UINT *_grp, UINT _ngrp) : mesh(_mesh), grp(_grp), ngrp(_ngrp) {}
    virtual ~MGROUP_TRANSFORM() {}
    virtual TYPE Type() const { return NULLTRANSFORM; }
    UINT mesh;
    UINT *grp;
    UINT ngrp;
};

class OAPIFUNC MGROUP_ROTATE : public MGROUP_TRANSFORM {
public:
    MGROUP_ROTATE(UINT _mesh, UINT *_grp, UINT _ngrp, const VECTOR3 &_ref, const VECTOR3 &_axis, float _angle)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), ref(_ref), axis(_axis), angle(_angle) {}
    TYPE Type() const override { return ROTATE; }
    VECTOR3 ref;
    VECTOR3 axis;
    float angle;
};

class OAPIFUNC MGROUP_TRANSLATE : public MGROUP_TRANSFORM {
public:
    MGROUP_TRANSLATE(UINT _mesh, UINT *_grp, UINT _ngrp, const VECTOR3 &_shift)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), shift(_shift) {}
    TYPE Type() const override { return TRANSLATE; }
    VECTOR3 shift;
};

class OAPIFUNC MGROUP_SCALE : public MGROUP_TRANSFORM {
public:
    MGROUP_SCALE(UINT _mesh, UINT *_grp, UINT _ngrp, const VECTOR3 &_ref, const VECTOR3 &_scale)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), ref(_ref), scale(_scale) {}
    TYPE Type() const override { return SCALE; }
    VECTOR3 ref;
    VECTOR3 scale;
};

typedef void *ANIMATIONCOMPONENT_HANDLE;

struct HUDPAINTSPEC {
    int W, H;
    int CX, CY;
    double Scale;
    int Markersize;
};

// Host calls on one vessel. The object a module gets from the host is bound to a host vessel handle.
class OAPIFUNC VESSEL {
public:
    VESSEL(OBJHANDLE hVessel, int fmodel = 1);
    // Interface generation: 0 VESSEL, 1 VESSEL2, 2 VESSEL3.
    int Version() const { return version; }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"  // const handles returned, as the real SDK has them
    const OBJHANDLE GetHandle() const { return hVessel; }
#pragma GCC diagnostic pop
    int GetFlightModel() const { return flightModel; }

    // Identity
    char *GetName() const;
    char *GetClassName() const;

    // Physical set-up
    void SetSize(double size) const;
    double GetSize() const;
    void SetEmptyMass(double m) const;
    double GetEmptyMass() const;
    double GetMass() const;
    void SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const;
    void SetPMI(const VECTOR3 &pmi) const;
    void GetPMI(VECTOR3 &pmi) const;
    void SetTrimScale(double scale) const;
    void SetWingAspect(double aspect) const;
    void SetWingEffectiveness(double eff) const;
    void SetCrossSections(const VECTOR3 &cs) const;
    void SetRotDrag(const VECTOR3 &rd) const;
    void SetPitchMomentScale(double scale) const;
    void SetBankMomentScale(double scale) const;
    void SetCameraOffset(const VECTOR3 &co) const;
    void SetCameraDefaultDirection(const VECTOR3 &cd) const;
    void SetCameraRotationRange(double left, double right, double up, double down) const;
    void SetTouchdownPoints(const VECTOR3 &pt1, const VECTOR3 &pt2, const VECTOR3 &pt3) const;

    // Propellant
    PROPELLANT_HANDLE CreatePropellantResource(double maxmass, double mass = -1.0, double efficiency = 1.0) const;
    void DelPropellantResource(PROPELLANT_HANDLE &ph) const;
    void SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const;
    double GetPropellantMass(PROPELLANT_HANDLE ph) const;
    double GetPropellantMaxMass(PROPELLANT_HANDLE ph) const;
    double GetTotalPropellantMass() const;
    DWORD GetPropellantCount() const;
    PROPELLANT_HANDLE GetPropellantHandleByIndex(DWORD idx) const;

    // Thrusters and groups
    THRUSTER_HANDLE CreateThruster(const VECTOR3 &pos, const VECTOR3 &dir, double maxth0,
                                   PROPELLANT_HANDLE hp = 0, double isp0 = 0.0, double isp_ref = 0.0,
                                   double p_ref = 101.4e3) const;
    bool DelThruster(THRUSTER_HANDLE &th) const;
    DWORD GetThrusterCount() const;
    THRUSTER_HANDLE GetThrusterHandleByIndex(DWORD idx) const;
    double GetThrusterMax0(THRUSTER_HANDLE th) const;
    void GetThrusterRef(THRUSTER_HANDLE th, VECTOR3 &pos) const;
    void GetThrusterDir(THRUSTER_HANDLE th, VECTOR3 &dir) const;
    double GetThrusterLevel(THRUSTER_HANDLE th) const;
    void SetThrusterLevel(THRUSTER_HANDLE th, double level) const;
    THGROUP_HANDLE CreateThrusterGroup(THRUSTER_HANDLE *th, int nth, THGROUP_TYPE thgt) const;
    bool DelThrusterGroup(THGROUP_TYPE thgt, bool delth = false) const;
    THGROUP_HANDLE GetThrusterGroupHandle(THGROUP_TYPE thgt) const;
    DWORD GetGroupThrusterCount(THGROUP_TYPE thgt) const;
    THRUSTER_HANDLE GetGroupThruster(THGROUP_TYPE thgt, DWORD idx) const;
    void SetThrusterGroupLevel(THGROUP_TYPE thgt, double level) const;
    double GetThrusterGroupLevel(THGROUP_TYPE thgt) const;
    void IncThrusterGroupLevel(THGROUP_TYPE thgt, double dlevel) const;
    // An increment that holds for the current step only.
    void IncThrusterGroupLevel_SingleStep(THGROUP_TYPE thgt, double dlevel) const;
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, SURFHANDLE tex = 0) const;
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, const VECTOR3 &pos, const VECTOR3 &dir,
                    SURFHANDLE tex = 0) const;
    bool DelExhaust(UINT idx) const;
    DWORD GetExhaustCount() const;

    // Docking ports
    DOCKHANDLE CreateDock(const VECTOR3 &pos, const VECTOR3 &dir, const VECTOR3 &rot) const;
    bool DelDock(DOCKHANDLE hDock) const;
    UINT DockCount() const;
    DOCKHANDLE GetDockHandle(UINT n) const;
    OBJHANDLE GetDockStatus(DOCKHANDLE hDock) const;
    // 1 when something is docked at port n, else 0.
    UINT DockingStatus(UINT n) const;
    // Releases what is docked at port n (every port when n is ALLDOCKS).
    bool Undock(UINT n, const OBJHANDLE exclude = 0) const;
    // Port 0's position, direction and rotation vector (the port is made when the vessel has none).
    void SetDockParams(const VECTOR3 &pos, const VECTOR3 &dir, const VECTOR3 &rot) const;
    void SetDockParams(DOCKHANDLE dock, const VECTOR3 &pos, const VECTOR3 &dir, const VECTOR3 &rot) const;
    // Docks the target's port tgtn to port n. mode 0: the pair keeps its momentum, 1: the target is moved
    // to the port, 2: this vessel is moved to the target's port. 0 docked; 1 port n taken, 2 port tgtn
    // taken, 3 the target is already docked to this vessel.
    int Dock(OBJHANDLE target, UINT n, UINT tgtn, UINT mode) const;

    // Attachments
    ATTACHMENTHANDLE CreateAttachment(bool toparent, const VECTOR3 &pos, const VECTOR3 &dir, const VECTOR3 &rot,
                                      const char *id, bool loose = false) const;
    bool DelAttachment(ATTACHMENTHANDLE attachment) const;
    void SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3 &pos, const VECTOR3 &dir,
                             const VECTOR3 &rot) const;
    void GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3 &pos, VECTOR3 &dir, VECTOR3 &rot) const;
    const char *GetAttachmentId(ATTACHMENTHANDLE attachment) const;
    OBJHANDLE GetAttachmentStatus(ATTACHMENTHANDLE attachment) const;
    DWORD AttachmentCount(bool toparent) const;
    DWORD GetAttachmentIndex(ATTACHMENTHANDLE attachment) const;
    ATTACHMENTHANDLE GetAttachmentHandle(bool toparent, DWORD i) const;
    bool AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment, ATTACHMENTHANDLE child_attachment) const;
    bool DetachChild(ATTACHMENTHANDLE attachment, double vel = 0.0) const;

    // Aerodynamics
    void CreateAirfoil(AIRFOIL_ORIENTATION align, const VECTOR3 &ref, AirfoilCoeffFunc cf, double c,
                                double S, double A) const;
    void CreateControlSurface(AIRCTRL_TYPE type, double area, double dCl, const VECTOR3 &ref,
                              int axis = AIRCTRL_AXIS_AUTO, UINT anim = (UINT)-1) const;
    AIRFOILHANDLE CreateAirfoil3(AIRFOIL_ORIENTATION align, const VECTOR3 &ref, AirfoilCoeffFuncEx cf, void *context,
                                 double c, double S, double A) const;
    void ClearControlSurfaceDefinitions() const;
    // Drag that grows with *drag (read by the host in every step, so it must outlive the vessel's use of
    // it): factor * *drag times the dynamic pressure, acting at ref.
    void CreateVariableDragElement(const double *drag, double factor, const VECTOR3 &ref) const;
    double GetAtmDensity() const;
    // Whether the vessel's touchdown points rest on the ground.
    bool GroundContact() const;

    // Particle streams
    PSTREAM_HANDLE AddExhaustStream(THRUSTER_HANDLE th, PARTICLESTREAMSPEC *pss = 0) const;
    PSTREAM_HANDLE AddExhaustStream(THRUSTER_HANDLE th, const VECTOR3 &pos, PARTICLESTREAMSPEC *pss = 0) const;
    PSTREAM_HANDLE AddReentryStream(PARTICLESTREAMSPEC *pss) const;

    // Meshes
    UINT AddMesh(MESHHANDLE hMesh, const VECTOR3 *ofs = 0) const;
    // Loads the mesh file by name for this vessel ("kestrin/cmd").
    UINT AddMesh(const char *meshname, const VECTOR3 *ofs = 0) const;
    UINT InsertMesh(MESHHANDLE hMesh, UINT idx, const VECTOR3 *ofs = 0) const;
    bool DelMesh(UINT idx, bool retain_anim = false) const;
    void ClearMeshes(bool retain_anim) const;
    // The obsolete form: keeps the animations.
    void ClearMeshes() const { ClearMeshes(true); }
    UINT GetMeshCount() const;
    void SetMeshVisibilityMode(UINT idx, WORD mode) const;
    WORD GetMeshVisibilityMode(UINT idx) const;

    // Animations
    UINT CreateAnimation(double initial_state) const;
    ANIMATIONCOMPONENT_HANDLE AddAnimationComponent(UINT anim, double state0, double state1,
                                                    MGROUP_TRANSFORM *trans,
                                                    ANIMATIONCOMPONENT_HANDLE parent = 0) const;
    bool SetAnimation(UINT anim, double state) const;

    // Lights and beacons
    LightEmitter *AddPointLight(const VECTOR3 &pos, double range, double att0, double att1, double att2,
                                COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient) const;
    LightEmitter *AddSpotLight(const VECTOR3 &pos, const VECTOR3 &dir, double range, double att0, double att1,
                               double att2, double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular,
                               COLOUR4 ambient) const;
    DWORD LightEmitterCount() const;
    const LightEmitter *GetLightEmitter(DWORD i) const;
    void AddBeacon(BEACONLIGHTSPEC *bs);
    bool DelBeacon(BEACONLIGHTSPEC *bs);

    // State
    void DefSetStateEx(const void *status) const;
    void GetStatus(VESSELSTATUS &status) const;
    void GetGlobalPos(VECTOR3 &pos) const;
    void GetGlobalVel(VECTOR3 &vel) const;
    void GetAngularVel(VECTOR3 &avel) const;
    void SetAngularVel(const VECTOR3 &avel) const;
    void GetRotationMatrix(MATRIX3 &R) const;
    void SetRotationMatrix(const MATRIX3 &R) const;
    // A point of the vessel frame relative to the reference body's centre, global orientation.
    void Local2Rel(const VECTOR3 &local, VECTOR3 &rel) const;
    void Local2Global(const VECTOR3 &local, VECTOR3 &global) const;
    void Global2Local(const VECTOR3 &global, VECTOR3 &local) const;
    void GlobalRot(const VECTOR3 &rloc, VECTOR3 &rglob) const;
    double GetAltitude() const;
    // Flight queries about the reference body (the Earth).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"  // const handles returned, as the real SDK has them
    const OBJHANDLE GetSurfaceRef() const;
#pragma GCC diagnostic pop
    double GetDynPressure() const;
    double GetMachNumber() const;
    double GetAOA() const;
    double GetAirspeed() const;
    double GetFuelMass() const;
    // Writes the periapsis distance from the reference body's centre (m) and returns that body.
    OBJHANDLE GetPeDist(double &pedist) const;
    // The same for the apoapsis (negative for an open orbit).
    OBJHANDLE GetApDist(double &apdist) const;
    // The body whose gravity dominates the vessel's motion (declared with the const the host gives it).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
    const OBJHANDLE GetGravityRef() const;
#pragma GCC diagnostic pop
    // Velocity relative to the object hRef (global orientation).
    void GetRelativeVel(OBJHANDLE hRef, VECTOR3 &vel) const;
    // Osculating elements about the reference body, with the date they refer to (now).
    OBJHANDLE GetElements(ELEMENTS &el, double &mjd_ref) const;
    // Osculating elements about hRef in the frame asked for; the mean longitude refers to mjd_ref (0: now).
    // False when hRef is no body.
    bool GetElements(OBJHANDLE hRef, ELEMENTS &el, ORBITPARAM *prm = 0, double mjd_ref = 0, int frame = FRAME_ECL) const;

    // Navigation modes
    bool ActivateNavmode(int mode);
    bool DeactivateNavmode(int mode);
    bool GetNavmodeState(int mode);
    bool ToggleNavmode(int mode);

    // Scenario
    void SaveDefaultState(FILEHANDLE scn) const;
    void ParseScenarioLineEx(char *line, void *status) const;

    // Query of the host's reaction control mode.
    int GetAttitudeMode() const;
    bool SetAttitudeMode(int mode) const;

private:
    OBJHANDLE hVessel;
    int flightModel;

protected:
    int version;
};

// The callback interface: the host calls these; the defaults are the host's.
class OAPIFUNC VESSEL2 : public VESSEL {
public:
    VESSEL2(OBJHANDLE hVessel, int fmodel = 1);
    virtual void clbkSetClassCaps(FILEHANDLE cfg);                                    // 0
    virtual void clbkSaveState(FILEHANDLE scn);                                       // 1
    virtual void clbkLoadStateEx(FILEHANDLE scn, void *status);                       // 2
    virtual void clbkSetStateEx(const void *status);                                  // 3
    virtual void clbkPostCreation();                                                  // 4
    virtual void clbkFocusChanged(bool getfocus, OBJHANDLE hNewVessel, OBJHANDLE hOldVessel);  // 5
    virtual void clbkPreStep(double simt, double simdt, double mjd);                  // 6
    virtual void clbkPostStep(double simt, double simdt, double mjd);                 // 7
    virtual bool clbkPlaybackEvent(double simt, double event_t, const char *event_type, const char *event);  // 8
    virtual void clbkVisualCreated(VISHANDLE vis, int refcount);                      // 9
    virtual void clbkVisualDestroyed(VISHANDLE vis, int refcount);                    // 10
    virtual void clbkDrawHUD(int mode, const HUDPAINTSPEC *hps, HDC hDC);             // 11
    virtual void clbkRCSMode(int mode);                                               // 12
    virtual void clbkADCtrlMode(DWORD mode);                                          // 13
    virtual void clbkHUDMode(int mode);                                               // 14
    virtual void clbkMFDMode(int mfd, int mode);                                      // 15
    virtual void clbkNavMode(int mode, bool active);                                  // 16
    virtual void clbkDockEvent(int dock, OBJHANDLE mate);                             // 17
    virtual void clbkAnimate(double simt);                                            // 18
    virtual int clbkConsumeDirectKey(char *keystate);                                 // 19
    virtual int clbkConsumeBufferedKey(DWORD key, bool down, char *keystate);         // 20
    virtual bool clbkLoadGenericCockpit();                                            // 21
    virtual bool clbkLoadPanel(int id);                                               // 22
    virtual bool clbkPanelMouseEvent(int id, int event, int mx, int my);              // 23
    virtual bool clbkPanelRedrawEvent(int id, int event, SURFHANDLE surf);            // 24
    virtual bool clbkLoadVC(int id);                                                  // 25
    virtual bool clbkVCMouseEvent(int id, int event, VECTOR3 &p);                     // 26
    virtual bool clbkVCRedrawEvent(int id, int event, SURFHANDLE surf);               // 27
};

class OAPIFUNC VESSEL3 : public VESSEL2 {
public:
    VESSEL3(OBJHANDLE hVessel, int fmodel = 1);
    virtual int clbkGeneric(int msgid = 0, int prm = 0, void *context = 0);  // 28
};
