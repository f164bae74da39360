// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_helper/network_guard.h"

#include <string_view>

namespace odp::sound {

namespace {

// One protocol other than "file" is enough: "file" alone gives false, "file" and "http" give true
// at the second. The list ends with a null and may itself be null, which gives false.
bool IsUriSourceBeyondFiles(GstElementFactory* factory) {
    if (gst_element_factory_get_uri_type(factory) != GST_URI_SRC) return false;
    const gchar* const* protocols = gst_element_factory_get_uri_protocols(factory);
    for (; protocols && *protocols; ++protocols) {
        if (g_ascii_strcasecmp(*protocols, "file") != 0) return true;
    }
    return false;
}

// Compares whole parts between slashes, case included: "Source/Network" has "Network", while a
// part "Networked" would not match.
bool HasKlass(GstElementFactory* factory, std::string_view wanted) {
    const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
    if (!klass) return false;
    gchar** parts = g_strsplit(klass, "/", -1);
    bool found = false;
    for (gchar** part = parts; *part && !found; ++part) found = wanted == *part;
    g_strfreev(parts);
    return found;
}

// HLS, DASH and Microsoft Smooth Streaming.
bool TakesAdaptivePlaylists(GstElementFactory* factory) {
    static constexpr std::string_view kPlaylists[] = {"application/x-hls", "application/dash+xml",
                                                      "application/vnd.ms-sstr+xml"};
    bool found = false;
    for (const GList* item = gst_element_factory_get_static_pad_templates(factory); item && !found;
         item = item->next) {
        auto* pad = static_cast<GstStaticPadTemplate*>(item->data);
        // Only inputs count: an element that puts out a playlist does not fetch its parts.
        if (pad->direction != GST_PAD_SINK) continue;
        GstCaps* caps = gst_static_caps_get(&pad->static_caps);
        // ANY caps hold no structures to look at and name no playlist. Only the media type's name
        // is compared, so further fields in the caps make no difference.
        for (guint i = 0; caps && !gst_caps_is_any(caps) && i < gst_caps_get_size(caps); ++i) {
            const std::string_view type = gst_structure_get_name(gst_caps_get_structure(caps, i));
            for (std::string_view playlist : kPlaylists) found = found || type == playlist;
        }
        // gst_static_caps_get hands over a reference; the list of templates stays the factory's
        // and is not freed.
        if (caps) gst_caps_unref(caps);
    }
    return found;
}

GstPadProbeReturn Drop(GstPad*, GstPadProbeInfo*, gpointer) { return GST_PAD_PROBE_DROP; }

// Events still pass, so that the element sees an empty stream end rather than none.
gboolean StarveSinkPad(GstElement*, GstPad* pad, gpointer) {
    // The probe stays on the pad for as long as the pad lives.
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      Drop, nullptr, nullptr);
    // TRUE carries the walk on to the element's next sink pad.
    return TRUE;
}

// Runs on whichever thread adds the element; one that a decodebin plugs is still idle then.
void OnElementAdded(GstBin* pipeline, GstElement* element) {
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory || !ReachesNetwork(factory)) return;
    // Starved before the error is posted, because the bus's reader may act on it only later, on
    // another thread. A source has no sink pad to starve; for it the error alone has to stop the
    // pipeline.
    gst_element_foreach_sink_pad(element, StarveSinkPad, nullptr);
    // Straight onto the pipeline's bus: a decodebin trying elements keeps their errors to
    // itself when another element would do.
    GError* error = g_error_new_literal(GST_CORE_ERROR, GST_CORE_ERROR_FAILED,
                                        "an element that may reach the network");
    // The message takes a copy of the error, so the original is freed here.
    GstMessage* message = gst_message_new_error(GST_OBJECT(element), error, nullptr);
    g_error_free(error);
    GstBus* bus = gst_element_get_bus(GST_ELEMENT(pipeline));
    // Posting gives the message away; only the bus reference is left to release.
    gst_bus_post(bus, message);
    gst_object_unref(bus);
}

void OnChildAdded(GstBin* pipeline, GstElement* element, gpointer) {
    OnElementAdded(pipeline, element);
}

// The inner bin goes unused, because the error belongs on the outer pipeline's bus.
void OnDeepElementAdded(GstBin* pipeline, GstBin*, GstElement* element, gpointer) {
    OnElementAdded(pipeline, element);
}

}  // namespace

// Any one sign is enough. A demuxer gets its data from another element and is no URI source, so it
// is told by its class or by what its sink pads take. Both layers ask this same function.
bool ReachesNetwork(GstElementFactory* factory) {
    return IsUriSourceBeyondFiles(factory) || HasKlass(factory, "Network") ||
           HasKlass(factory, "Adaptive") || TakesAdaptivePlaylists(factory);
}

// Decodebin passes over a factory of rank none, but code can still create its elements by name;
// RefuseNetworkElements deals with those.
void RankNetworkElementsOut() {
    GList* factories = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_ELEMENT_FACTORY);
    for (GList* item = factories; item; item = item->next) {
        auto* factory = static_cast<GstElementFactory*>(item->data);
        if (ReachesNetwork(factory))
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
    }
    // Releases the references to the factories along with the list; the changed ranks stay in the
    // registry.
    gst_plugin_feature_list_free(factories);
}

// To be called before the pipeline starts to build itself, as the signals report only elements
// added from then on. `pipeline` must be a bin with a bus, as playbin is, since the error is
// posted there.
void RefuseNetworkElements(GstElement* pipeline) {
    g_signal_connect(pipeline, "element-added", G_CALLBACK(OnChildAdded), nullptr);
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(OnDeepElementAdded), nullptr);
}

}  // namespace odp::sound
