#pragma once
// The screen templates of the scene-independent services: "Prefabs/Util/LoadingCanvas" and
// "Prefabs/Util/ScrollMessage". Only their child order and names are fixed.
namespace eng {
class Engine;
}

// Registers both templates with the engine (once; later calls do nothing).
void RegisterUtilTemplates(eng::Engine& e);
