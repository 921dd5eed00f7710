#pragma once
// Every step of a save that changes the disk (creating, writing, flushing, renaming, removing a
// file) passes through here first. With a kill step N set, the process kills itself with
// SIGKILL just before its Nth step from then on: the crash tests use this to stop the game at
// every step of a save and check what the next start finds. The environment variable
// CURBSIDE_KILL_AT_SAVE_STEP=N sets it for a whole run.
namespace eng {

void SaveStep();
// 0: never. Counting starts again from the call.
void KillAtSaveStep(long step);

} // namespace eng
