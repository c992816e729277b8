#pragma once
// Waits that keep the program's event loop running, so windows repaint and
// timers fire while the programs wait for another program or for a few
// seconds. User input is held back by default (a click cannot start a second
// command in the middle of a wait). Tests shorten every wait: with
// KYKLO_FAST_WAITS=1 in the environment a wait lasts a thousandth of its
// time (at least 1 ms); SetWaitScaleForTests overrides that.

#include <functional>

enum class WaitInput { Exclude, Allow };

// The duration a wait of `ms` really lasts.
int ScaledWaitMs(int ms);
// 1.0: real time; 0.001: what KYKLO_FAST_WAITS gives; negative: from the environment.
void SetWaitScaleForTests(double scale);

// VB's DoEvents: handles what is pending and returns.
void DoEvents(WaitInput input = WaitInput::Exclude);

// Returns after `ms` (scaled), processing events meanwhile.
void WaitMs(int ms, WaitInput input = WaitInput::Exclude);
inline void WaitSeconds(double seconds, WaitInput input = WaitInput::Exclude) { WaitMs(int(seconds * 1000.0), input); }

// Polls `done` every `pollMs` (scaled) until it answers true or `timeoutMs`
// (scaled) has passed; true when it did. `done` is asked once more at the end.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 100,
               WaitInput input = WaitInput::Exclude);
