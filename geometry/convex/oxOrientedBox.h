#ifndef OX_GEOMETRY_OXORIENTEDBOX_H
#define OX_GEOMETRY_OXORIENTEDBOX_H

#include "foundCore/oxVector.h"

/// A box with its own axes, fitted to points along their principal
/// directions: the node volume of the facet box tree. A thin slanted patch
/// of a surface gets a thin box, where a box along the frame's axes would be
/// as thick as the patch is slanted. Plain data, so that a tree of them is
/// one flat array and a query allocates nothing.
struct OxOrientedBox {
  /// Row k is the box's k-th axis, a unit vector in the frame of the points
  /// the box was fitted to; the rows are orthonormal and right-handed. Axis 0
  /// is the direction of the points' largest spread.
  double axes[3][3];
  double centre[3];
  /// Half extents along the axes (never negative for a fitted box).
  double half[3];

  /// Fits the box to the n points, grown by margin on every side. Without
  /// points the box lies at the origin with the frame's axes and half
  /// extents -1, holding nothing.
  void fit(OxVector const* points, unsigned n, double margin);

  /// True when p (in the frame of the fitted points) lies in the box,
  /// boundary included.
  bool holds(OxVector const& p) const;

  /// The squared distance from p to the box (0 inside).
  double gapSquared(OxVector const& p) const;

  /// True unless a separating axis proves this box and other apart; the
  /// candidate axes are the six face normals and the nine crossings of an
  /// edge of each. r (rows) and t place other's frame in this box's frame: a
  /// point p of other's frame lies at r p + t; r is a rotation. A relative
  /// margin of 1e-12 of the sizes, distances and coordinates involved covers
  /// rounding, so boxes that touch or nearly touch meet.
  bool meets(OxOrientedBox const& other, double const r[3][3], double const t[3]) const;
};

#endif
