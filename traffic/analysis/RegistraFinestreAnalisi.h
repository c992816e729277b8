#pragma once
// Makes the engine's pages (simulation results, ultimate capacity, bypass
// lanes, marginal-analysis settings, the comparison of the entries)
// available to the window switch.
void RegistraFinestreAnalisi();
