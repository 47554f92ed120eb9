#include "platform/window/wx/trackbar_look.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/window/wx/gtk_calls.h"

namespace platform::wx {

namespace {

// A node that is only a name in the style tree (G_TYPE_NONE).
constexpr unsigned long kNoType = 1 << 2;

struct GtkSides {
  short left, right, top, bottom;
};

using PathNew = void* (*)();
using PathCopy = void* (*)(const void* path);
using PathFree = void (*)(void* path);
using PathAppendType = int (*)(void* path, unsigned long type);
using PathSetName = void (*)(void* path, int position, const char* name);
using PathAddClass = void (*)(void* path, int position, const char* name);
using TypeOf = unsigned long (*)();
using ContextNew = void* (*)();
using ContextSetPath = void (*)(void* context, void* path);
using ContextSetParent = void (*)(void* context, void* parent);
using ContextSetState = void (*)(void* context, unsigned state);
using ContextGetSides = void (*)(void* context, unsigned state, GtkSides* sides);
using ContextGet = void (*)(void* context, unsigned state, const char* property, ...);
using Render = void (*)(void* context, void* cairo, double x, double y, double width, double height);
struct Colour {
  double red, green, blue, alpha;
};
using ContextGetColour = void (*)(void* context, unsigned state, Colour* colour);
using SourceRgba = void (*)(void* cairo, double red, double green, double blue, double alpha);
using Rectangle = void (*)(void* cairo, double x, double y, double width, double height);
using Fill = void (*)(void* cairo);

struct Gtk {
  PathNew pathNew = GtkFunction<PathNew>("gtk_widget_path_new");
  PathCopy pathCopy = GtkFunction<PathCopy>("gtk_widget_path_copy");
  PathFree pathFree = GtkFunction<PathFree>("gtk_widget_path_unref");
  PathAppendType append = GtkFunction<PathAppendType>("gtk_widget_path_append_type");
  PathSetName setName = GtkFunction<PathSetName>("gtk_widget_path_iter_set_object_name");
  PathAddClass addClass = GtkFunction<PathAddClass>("gtk_widget_path_iter_add_class");
  TypeOf windowType = GtkFunction<TypeOf>("gtk_window_get_type");
  TypeOf scaleType = GtkFunction<TypeOf>("gtk_scale_get_type");
  ContextNew contextNew = GtkFunction<ContextNew>("gtk_style_context_new");
  ContextSetPath setPath = GtkFunction<ContextSetPath>("gtk_style_context_set_path");
  ContextSetParent setParent = GtkFunction<ContextSetParent>("gtk_style_context_set_parent");
  ContextSetState setState = GtkFunction<ContextSetState>("gtk_style_context_set_state");
  ContextGetSides margin = GtkFunction<ContextGetSides>("gtk_style_context_get_margin");
  ContextGetSides border = GtkFunction<ContextGetSides>("gtk_style_context_get_border");
  ContextGetSides padding = GtkFunction<ContextGetSides>("gtk_style_context_get_padding");
  ContextGet get = GtkFunction<ContextGet>("gtk_style_context_get");
  Render background = GtkFunction<Render>("gtk_render_background");
  Render frame = GtkFunction<Render>("gtk_render_frame");
  Render focus = GtkFunction<Render>("gtk_render_focus");
  ContextGetColour color = GtkFunction<ContextGetColour>("gtk_style_context_get_color");
  SourceRgba sourceRgba = GtkFunction<SourceRgba>("cairo_set_source_rgba");
  Rectangle rectangle = GtkFunction<Rectangle>("cairo_rectangle");
  Fill fill = GtkFunction<Fill>("cairo_fill");

  bool Complete() const {
    return pathNew && pathCopy && pathFree && append && setName && addClass && windowType && scaleType && contextNew && setPath &&
           setParent && setState && margin && border && padding && get && background && frame && focus && color && sourceRgba && rectangle && fill;
  }
};

const Gtk& TheGtk() {
  static const Gtk gtk;
  return gtk;
}

// The node as GtkScale names it, its classes and the node it sits in.
struct NodeName {
  const char* name;
  int parent;  // -1: the root
  const char* classes[3];
};

}  // namespace

int TrackbarParts::ThumbCentre(double share) const {
  return static_cast<int>(std::floor(channelStart + (channelEnd - channelStart) * std::clamp(share, 0.0, 1.0)));
}

double TrackbarParts::ShareAt(int along) const {
  if (channelEnd <= channelStart) return 0;
  return std::clamp(static_cast<double>(along - channelStart) / (channelEnd - channelStart), 0.0, 1.0);
}

TrackbarLook& TrackbarLook::For(bool vertical, bool marked) {
  static std::unique_ptr<TrackbarLook> looks[2][2];
  std::unique_ptr<TrackbarLook>& look = looks[vertical ? 1 : 0][marked ? 1 : 0];
  if (!look) look.reset(new TrackbarLook(vertical, marked));
  return *look;
}

TrackbarLook::TrackbarLook(bool vertical, bool marked) : vertical_(vertical), marked_(marked) {
  const Gtk& gtk = TheGtk();
  if (!gtk.Complete()) return;
  // The tree of a GtkScale with marks below or right of its channel, in a window, whose colours
  // its nodes take.
  const NodeName names[NodeCount] = {
      {"window", -1, {"background"}},
      {"scale", Window, {vertical ? "vertical" : "horizontal", marked ? "marks-after" : nullptr, nullptr}},
      {"contents", Scale, {}},
      {"trough", Contents, {}},
      {"slider", Trough, {}},
      {"highlight", Trough, {"top"}},
      {"marks", Scale, {"bottom"}},
      {"mark", Marks, {}},
      {"indicator", Mark, {}},
  };
  void* paths[NodeCount] = {};
  for (int node = 0; node < NodeCount; ++node) {
    const NodeName& name = names[node];
    paths[node] = name.parent < 0 ? gtk.pathNew() : gtk.pathCopy(paths[name.parent]);
    const unsigned long type = node == Window ? gtk.windowType() : node == Scale ? gtk.scaleType() : kNoType;
    const int at = gtk.append(paths[node], type);
    gtk.setName(paths[node], at, name.name);
    for (const char* styleClass : name.classes) {
      if (styleClass) gtk.addClass(paths[node], at, styleClass);
    }
    contexts_[node] = gtk.contextNew();
    gtk.setPath(contexts_[node], paths[node]);
    if (name.parent >= 0) gtk.setParent(contexts_[node], contexts_[name.parent]);
    boxes_[node] = Measure(static_cast<Node>(node), kGtkStateLeftToRight);
  }
  for (void* path : paths) gtk.pathFree(path);

  // Sizes as GtkRange and GtkScale take them: the slider's margin box (its negative margins let
  // it stand out of the trough), the trough holding it, the marks below.
  const Box& slider = boxes_[Slider];
  sliderAlong_ = std::max(0, slider.minAlong + slider.edgeStart + slider.edgeEnd + slider.marginStart + slider.marginEnd);
  sliderAcross_ =
      std::max(0, slider.minAcross + slider.edgeBefore + slider.edgeAfter + slider.marginBefore + slider.marginAfter);
  const Box& indicator = boxes_[Indicator];
  indicatorAlong_ = std::max(1, indicator.minAlong + indicator.edgeStart + indicator.edgeEnd);
  indicatorAcross_ = indicator.minAcross + indicator.edgeBefore + indicator.edgeAfter;
  const TrackbarParts parts = Parts(0, 0);
  const Box& scale = boxes_[Scale];
  natural_ = scale.edgeBefore + scale.edgeAfter +
             std::max(scale.minAcross, parts.troughThickness + boxes_[Trough].marginBefore +
                                           boxes_[Trough].marginAfter + MarksThickness());
}

int TrackbarLook::MarksThickness() const {
  if (!marked_) return 0;
  const Box& marks = boxes_[Marks];
  const Box& mark = boxes_[Mark];
  return std::max(0, indicatorAcross_ + mark.edgeBefore + mark.edgeAfter + mark.marginBefore + mark.marginAfter +
                         marks.edgeBefore + marks.edgeAfter + marks.marginBefore + marks.marginAfter);
}

TrackbarLook::Box TrackbarLook::Measure(Node node, unsigned state) const {
  const Gtk& gtk = TheGtk();
  void* context = contexts_[node];
  GtkSides margin{}, border{}, padding{};
  gtk.margin(context, state, &margin);
  gtk.border(context, state, &border);
  gtk.padding(context, state, &padding);
  int minWidth = 0;
  int minHeight = 0;
  gtk.get(context, state, "min-width", &minWidth, "min-height", &minHeight, nullptr);
  Box box;
  if (vertical_) {
    box = {margin.top, margin.bottom, margin.left, margin.right,
           border.top + padding.top, border.bottom + padding.bottom, border.left + padding.left,
           border.right + padding.right, minHeight, minWidth};
  } else {
    box = {margin.left, margin.right, margin.top, margin.bottom,
           border.left + padding.left, border.right + padding.right, border.top + padding.top,
           border.bottom + padding.bottom, minWidth, minHeight};
  }
  return box;
}

TrackbarParts TrackbarLook::Parts(int width, int height) const {
  TrackbarParts parts;
  parts.vertical = vertical_;
  parts.length = vertical_ ? height : width;
  parts.thickness = vertical_ ? width : height;
  const Box& scale = boxes_[Scale];
  const Box& trough = boxes_[Trough];
  const Box& highlight = boxes_[Highlight];
  const int highlightAcross =
      std::max(0, highlight.minAcross + highlight.edgeBefore + highlight.edgeAfter + highlight.marginBefore +
                      highlight.marginAfter);
  parts.troughThickness =
      std::max({trough.minAcross, sliderAcross_, highlightAcross}) + trough.edgeBefore + trough.edgeAfter;
  const Box& marks = boxes_[Marks];
  const Box& mark = boxes_[Mark];
  const int marksThickness = MarksThickness();
  // The range keeps its natural thickness and is centred in what the marks leave of the widget.
  const int troughMargins = parts.troughThickness + trough.marginBefore + trough.marginAfter;
  const int spare = parts.thickness - scale.edgeBefore - scale.edgeAfter - marksThickness - troughMargins;
  const int troughMarginBox = scale.edgeBefore + std::max(0, spare) / 2;
  parts.troughAcross = troughMarginBox + trough.marginBefore;
  parts.marksAcross = troughMarginBox + troughMargins + marks.marginBefore + marks.edgeBefore + mark.marginBefore +
                      mark.edgeBefore;
  parts.channelStart = scale.edgeStart + trough.marginStart + trough.edgeStart;
  parts.channelEnd = std::max(parts.channelStart, parts.length - scale.edgeEnd - trough.marginEnd - trough.edgeEnd);
  return parts;
}

void TrackbarLook::Render(Node node, unsigned state, void* cairo, int along, int across, int alongSize,
                          int acrossSize) const {
  const Gtk& gtk = TheGtk();
  void* context = contexts_[node];
  gtk.setState(context, state);
  const double x = vertical_ ? across : along;
  const double y = vertical_ ? along : across;
  const double width = vertical_ ? acrossSize : alongSize;
  const double height = vertical_ ? alongSize : acrossSize;
  gtk.background(context, cairo, x, y, width, height);
  gtk.frame(context, cairo, x, y, width, height);
}

bool TrackbarLook::Draw(void* cairo, const TrackbarParts& parts, const TrackbarLookState& state) const {
  if (!contexts_[Scale] || !cairo) return false;
  // Every node takes the widget's own disabled, backdrop and direction flags, as GTK's nodes do.
  unsigned common =
      state.widgetState & (kGtkStateInsensitive | kGtkStateBackdrop | kGtkStateLeftToRight | kGtkStateRightToLeft);
  if (!(common & kGtkStateRightToLeft)) common |= kGtkStateLeftToRight;
  const unsigned scaleState = common | (state.focused ? kGtkStateFocused : 0);
  Render(Scale, scaleState, cairo, 0, 0, parts.length, parts.thickness);

  // The marks first: the thumb covers those beside it. GtkScale draws each indicator as a line
  // one pixel wide in the node's colour across the middle of its box, with square ends (so one
  // pixel longer than the box); they are filled here as one shape, not stroked one by one.
  const Box& indicator = boxes_[Indicator];
  const Gtk& gtk = TheGtk();
  if (marked_ && !state.marks.empty()) {
    Colour colour{};
    gtk.color(contexts_[Indicator], common, &colour);
    gtk.sourceRgba(cairo, colour.red, colour.green, colour.blue, colour.alpha);
    const int from = parts.marksAcross + indicator.marginBefore;
    for (double share : state.marks) {
      const int along = parts.ThumbCentre(share) + indicator.marginStart + indicatorAlong_ / 2;
      if (vertical_) {
        gtk.rectangle(cairo, from, along, indicatorAcross_ + 1, 1);
      } else {
        gtk.rectangle(cairo, along, from, 1, indicatorAcross_ + 1);
      }
    }
    gtk.fill(cairo);
  }

  const Box& trough = boxes_[Trough];
  const int troughStart = parts.channelStart - trough.edgeStart;
  const int troughLength = parts.channelEnd + trough.edgeEnd - troughStart;
  Render(Trough, common, cairo, troughStart, parts.troughAcross, troughLength, parts.troughThickness);
  if (state.focusRing) {
    gtk.focus(contexts_[Trough], cairo, vertical_ ? parts.troughAcross : troughStart,
                   vertical_ ? troughStart : parts.troughAcross, vertical_ ? parts.troughThickness : troughLength,
                   vertical_ ? troughLength : parts.troughThickness);
  }

  // The highlight fills the trough from its start to the thumb's middle; the slider's margin box
  // is centred there, its negative margins make the knob.
  const int centre = parts.ThumbCentre(state.share);
  const int contentAcross = parts.troughAcross + trough.edgeBefore;
  const int contentThickness = parts.troughThickness - trough.edgeBefore - trough.edgeAfter;
  const Box& highlight = boxes_[Highlight];
  const int highlightEnd = centre;
  Render(Highlight, common, cairo, parts.channelStart + highlight.marginStart, contentAcross + highlight.marginBefore,
         highlightEnd - parts.channelStart - highlight.marginStart - highlight.marginEnd,
         contentThickness - highlight.marginBefore - highlight.marginAfter);

  const Box& slider = boxes_[Slider];
  unsigned sliderState = common;
  if (state.thumbHot || state.thumbHeld) sliderState |= kGtkStatePrelight;
  if (state.thumbHeld) sliderState |= kGtkStateActive;
  const int sliderAcrossStart = contentAcross + (contentThickness - sliderAcross_) / 2;
  Render(Slider, sliderState, cairo, centre - sliderAlong_ / 2 + slider.marginStart, sliderAcrossStart + slider.marginBefore,
         sliderAlong_ - slider.marginStart - slider.marginEnd, sliderAcross_ - slider.marginBefore - slider.marginAfter);
  return true;
}

}  // namespace platform::wx
