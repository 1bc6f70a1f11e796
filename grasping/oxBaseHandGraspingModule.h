#ifndef OX_GRASPING_OXBASEHANDGRASPINGMODULE_H
#define OX_GRASPING_OXBASEHANDGRASPINGMODULE_H

#include "xml/oxXmlCompoundType.h"

/// The grasp planner of one hand of a manipulator, held by the manipulator's
/// grasping module under its kind's element name.
class OxBaseHandGraspingModule : public OxXmlCompoundType {
public:
  OxBaseHandGraspingModule() = default;
  OxBaseHandGraspingModule(OxBaseHandGraspingModule const& other) = default;
  OxBaseHandGraspingModule& operator=(OxBaseHandGraspingModule const& other) = default;
  ~OxBaseHandGraspingModule() override;

  /// The kind's element name.
  virtual OxToken token() const = 0;
};

#endif
