#pragma once
// Makes the engine's pages (simulation results, ultimate capacity, bypass
// lanes, marginal-analysis settings) available to the window switch.
void RegistraFinestreAnalisi();
