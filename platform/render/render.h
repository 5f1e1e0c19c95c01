#pragma once
// Rendering stand-ins: cameras and the screen, materials and renderers, meshes, lights,
// render and quality settings, image effects and screenshots.
#include "platform/render/camera.h"
#include "platform/render/geometry_utility.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
