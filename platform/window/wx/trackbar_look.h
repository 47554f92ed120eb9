#pragma once
// A trackbar drawn as the GTK theme draws a scale with marks, from the theme's own style (the
// nodes GtkScale is made of), without a GtkScale: a real one builds a style node per mark and
// re-lays all of them out for every change, by far the dearest part of a window of many rows.
#include <vector>

namespace platform::wx {

// Where a trackbar's parts are, in its own pixels: x along the channel for a horizontal one
// (y for a vertical one), the other axis across.
struct TrackbarParts {
  bool vertical = false;
  int length = 0;     // the widget along the channel
  int thickness = 0;  // the widget across it
  int channelStart = 0;  // the first and last place of the thumb's middle
  int channelEnd = 0;
  int troughAcross = 0;  // the trough's border box across the channel
  int troughThickness = 0;
  int marksAcross = 0;  // where the mark indicators start across the channel
  // The thumb's middle for a share (0 to 1) of the range.
  int ThumbCentre(double share) const;
  // The share of the range nearest to a place along the channel, clamped to 0 to 1.
  double ShareAt(int along) const;
};

// What the drawing shows besides the parts' places.
struct TrackbarLookState {
  double share = 0;  // the thumb's place in the range, 0 to 1
  std::vector<double> marks;  // shares of the range that get a mark (a look with marks only)
  unsigned widgetState = 0;  // the GTK state flags of the widget drawn on (disabled, backdrop...)
  bool focused = false;    // the trackbar has the keyboard focus
  bool focusRing = false;  // and the window shows where the focus is
  bool thumbHot = false;   // the pointer is over the thumb
  bool thumbHeld = false;  // the thumb is being dragged
};

class TrackbarLook {
 public:
  // The look for one orientation, with marks or without, made from the theme once.
  static TrackbarLook& For(bool vertical, bool marked);

  bool Vertical() const { return vertical_; }
  // The thickness the theme needs across the channel.
  int NaturalThickness() const { return natural_; }
  TrackbarParts Parts(int width, int height) const;
  // Draws on a cairo context whose origin is the widget's corner. False when GTK could not be
  // reached (nothing is drawn).
  bool Draw(void* cairo, const TrackbarParts& parts, const TrackbarLookState& state) const;

 private:
  TrackbarLook(bool vertical, bool marked);

  // A box's margin, border and padding on each side and its minimum content size, along and
  // across the channel.
  struct Box {
    int marginStart = 0, marginEnd = 0, marginBefore = 0, marginAfter = 0;
    int edgeStart = 0, edgeEnd = 0, edgeBefore = 0, edgeAfter = 0;  // border + padding
    int minAlong = 0, minAcross = 0;
  };
  enum Node { Window, Scale, Contents, Trough, Slider, Highlight, Marks, Mark, Indicator, NodeCount };

  Box Measure(Node node, unsigned state) const;
  int MarksThickness() const;
  // The node's background and frame on its border box.
  void Render(Node node, unsigned state, void* cairo, int along, int across, int alongSize, int acrossSize) const;

  bool vertical_;
  bool marked_;
  void* contexts_[NodeCount] = {};
  Box boxes_[NodeCount];
  int natural_ = 0;
  int sliderAlong_ = 0;   // the slider's margin box along and across
  int sliderAcross_ = 0;
  int indicatorAlong_ = 1;
  int indicatorAcross_ = 0;
};

}  // namespace platform::wx
