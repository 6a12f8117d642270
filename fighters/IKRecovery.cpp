#include "fighters/IKRecovery.h"

// Stub: to be completed.
void IKRecovery::RecoveryIK() {}
void IKRecovery::OnStart() {}
void IKRecovery::OnDisable() {}
engine::Routine IKRecovery::Recover() {
  co_return;
}
