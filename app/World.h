// Every process-wide service back to its state right after the library was loaded: the
// director with its services (recording audio, no renderer, no view, no scene, no tick
// probe, RNG seed 1) and the caches it empties, no application object, the event log
// neither captured nor printed (clock back on the director), no asset root, a recording
// host bridge, default settings (the parents' ones too, with no data folder and the gate
// on), routing values 0, an empty scene registry, start-up timings off with nothing
// stamped, and the parents' gate's random source at seed 1.
//
// The headless runner starts every run with it and every test fixture calls it, so no
// test sees what another left behind; whoever starts the world registers its scenes
// afterwards (SceneCatalogue). Effect ids keep counting: they are unique for the life of
// the process.
#pragma once

void resetWorld();
