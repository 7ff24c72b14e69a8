#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace vcam {

// VirtualCamera, CameraBrain, CameraConfiner and FramingTransposer, by those names.
void registerCameraTypes(engine::TypeRegistry& registry);

}  // namespace vcam
