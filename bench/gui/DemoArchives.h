#pragma once

class HudSpecs;
class Pk3Index;

// The archives of the demo game data that the build generates, read once when the benchmarks
// start; valid while they run.
Pk3Index& DemoArchives();

// Reads the build's catalog and its demo HUD into `specs`' document, quietly; false when
// either cannot be read.
bool ReadDemoHud(HudSpecs& specs);
