/*
 * Builds the pools once the manager base's creation step returns.
 */
#include "services/VoPoolInitiator.h"

#include "services/VoPool.h"

void VoPoolInitiator::OnCreate() {
  VoManagerSingleton<VoPoolInitiator>::OnCreate();
  VoPool::Init();
}
