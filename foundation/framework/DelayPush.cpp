/*
 * OnEnable starts the PushLater routine, which waits and then calls Push to hand the object to
 * PoolMgr.
 */
#include "foundation/framework/DelayPush.h"

#include "foundation/framework/PoolMgr.h"

void DelayPush::OnEnable() { StartRoutine(PushLater()); }

void DelayPush::Push() { PoolMgr::GetInstance()->PushObj("StarFX", GetGameObject()); }

eng::Routine DelayPush::PushLater() {
    co_await eng::Wait::Seconds(2);
    Push();
}
