// Post-creation steps of the re-entry body: the control-surface petals, the sound connection, its wave
// slots and the replaced stock sound.
#include "clients/wave_slots.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

// Splash-down, the water loop and the main chute are loaded in the add-on's mode 2.
const clients::WaveSlot waveSlots[] = {
    {1, "Sound\\kestrin\\error1.wav", 1},
    {2, "Sound\\kestrin\\1270.wav", 1},
    {7, "Sound\\kestrin\\gearwarn.wav", 1},
    {8, "Sound\\kestrin\\backcourse_marker.wav", 1},
    {9, "Sound\\kestrin\\backcourse_marker.wav", 1},
    {10, "Sound\\kestrin\\alarm3.wav", 1},
    {5, "Sound\\kestrin\\button-28.wav", 1},
    {6, "Sound\\kestrin\\button-30.wav", 1},
    {11, "Sound\\kestrin\\switch-10.wav", 1},
    {3, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {4, "Sound\\kestrin\\Resupply line attach.wav", 1},
    {12, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {13, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {14, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {15, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {16, "Sound\\kestrin\\backcourse_marker.wav", 1},
    {17, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {18, "Sound\\kestrin\\splashdown.wav", 2},
    {19, "Sound\\kestrin\\waterloop.wav", 2},
    {20, "Sound\\kestrin\\legsdeploy.wav", 1},
    {21, "Sound\\kestrin\\innermk.wav", 1},
    {22, "Sound\\kestrin\\helodoor.wav", 1},
    {23, "Sound\\kestrin\\parachute.wav", 2},
    {24, "Sound\\kestrin\\ga_stall.wav", 1},
    {25, "Sound\\kestrin\\caapdis.wav", 1},
    {26, "Sound\\kestrin\\caover.wav", 1},
    {27, "Sound\\kestrin\\alarm4.wav", 1},
    {27, "Sound\\kestrin\\alarm4.wav", 1},  // loaded twice; the second load changes nothing
    {28, "Sound\\kestrin\\implo3.wav", 1},
    {29, "Sound\\kestrin\\gearwarn.wav", 1},
    {30, "Sound\\kestrin\\1270.wav", 1},
};

}  // namespace

void ReentryVessel::showControlSurfaces() {
    SetAnimation(gauges.elevatorAnim, elevatorPosition);
    SetAnimation(gauges.rudderAnim, rudderPosition);
}

void ReentryVessel::connectSound() { soundId = clients::ConnectSoundAddon(GetHandle()); }

// A missing wave file is the add-on's concern, so the results are not looked at.
void ReentryVessel::loadWaveSlots() { clients::loadWaveSlots(soundId, waveSlots); }

void ReentryVessel::replaceStockSound() {
    clients::ReplaceStockSound(soundId, clients::stockSoundReplacement, clients::replacedStockSound);
}

}  // namespace core
