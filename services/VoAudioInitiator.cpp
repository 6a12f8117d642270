/*
 * Initializes the sound asset once the manager base's creation step returns.
 */
#include "services/VoAudioInitiator.h"

#include "services/VoAudio.h"

void VoAudioInitiator::OnCreate() {
  VoManagerSingleton<VoAudioInitiator>::OnCreate();
  VoAudio::Init();
}
