#pragma once

class Pk3Index;

// The archives of the demo game data that the build generates, read once when the benchmarks
// start; valid while they run.
Pk3Index& DemoArchives();
