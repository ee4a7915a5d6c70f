#pragma once
// Everything a run of the application keeps in static storage, put back to its start-up state, so
// that a second run in the same process (the tests, a restart) sees nothing of the first.

void ResetProcessState();
