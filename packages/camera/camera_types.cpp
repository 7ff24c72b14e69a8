/*
 * Registers the camera package's components, each under a string written out by hand, which
 * therefore does not follow when a class is renamed.
 */
#include "packages/camera/camera_types.hpp"

#include "engine/types/type_registry.hpp"
#include "packages/camera/camera_brain.hpp"
#include "packages/camera/camera_confiner.hpp"
#include "packages/camera/framing_transposer.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace vcam {

void registerCameraTypes(engine::TypeRegistry& registry) {
    registry.add<VirtualCamera>("VirtualCamera");
    registry.add<CameraBrain>("CameraBrain");
    registry.add<CameraConfiner>("CameraConfiner");
    registry.add<FramingTransposer>("FramingTransposer");
}

}  // namespace vcam
