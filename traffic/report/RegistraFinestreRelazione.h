#pragma once
// The report's window roles, registered with the traffic program's shell.

void RegistraFinestreRelazione();
