// The mirror and thin-lens equations, for the figures a description says:
// the screens round and clamp their image points for drawing, but what is
// said is where the image truly forms. Distances in pixels along the axis.
#pragma once

namespace lumiere {

struct ImageFigures {
  bool atInfinity = false;  // the object at the focal point
  double position = 0;      // the image's x on the screen
  double magnification = 0; // image height over object height: negative for an inverted image
  bool real = false;        // the light truly passes through the image point
};

// A thin lens at `lensX` of signed focal length `focal` (negative for a
// diverging lens), light going right: 1/p' - 1/p = 1/f with p = objX - lensX.
ImageFigures ThinLensImage(double lensX, double focal, double objX);

// A mirror at `vertexX` facing left, of signed focal length `focal`
// (negative for a convex mirror): 1/u + 1/v = 1/f, u and v counted
// positive in front of the mirror.
ImageFigures MirrorImage(double vertexX, double focal, double objX);

}  // namespace lumiere
