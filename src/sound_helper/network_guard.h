// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The helper plays local files and never reaches the network: a file whose content is a
// playlist of an adaptive stream would otherwise have its parts fetched from wherever it
// names, telling a server when the user's breaks happen. Only WAV and MIDI files reach a
// pipeline at all; these are the framework's side of the same rule, in two layers.
#include <gst/gst.h>

namespace odp::sound {

// Whether elements of `factory` may reach the network: sources of any URI other than a
// local file, elements that call themselves network ones, and demuxers of adaptive
// streams, whose playlists name the parts to fetch.
bool ReachesNetwork(GstElementFactory* factory);

// Takes every such factory out of autoplugging. Once, after gst_init.
void RankNetworkElementsOut();

// An element of such a factory created in `pipeline` all the same gets no data, and the
// pipeline fails with an error on its bus.
void RefuseNetworkElements(GstElement* pipeline);

}  // namespace odp::sound
