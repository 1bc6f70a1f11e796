#ifndef OX_GEOMETRY_OXSTATECACHEKEY_H
#define OX_GEOMETRY_OXSTATECACHEKEY_H

#include <cstdint>

/// Plain value keys that name a manipulator, a link of it and a shape of
/// that link by index, so that the system's caches need no pointers into the
/// model. An index of 0xFFFFFFFF (-1) is unset; the link index 0xFFFFFFFE
/// (-2) is the manipulator's base link. Indices are stored as given.

/// The manipulator's position in the system's manipulator list.
class OxManipulatorStateCacheKey {
public:
  OxManipulatorStateCacheKey() = default;
  explicit OxManipulatorStateCacheKey(int manipID) : m_manipID(static_cast<std::uint32_t>(manipID)) {}
  OxManipulatorStateCacheKey(OxManipulatorStateCacheKey const& other) = default;
  OxManipulatorStateCacheKey& operator=(OxManipulatorStateCacheKey const& other) = default;
  virtual ~OxManipulatorStateCacheKey() = default;

  virtual unsigned int manipID() const { return m_manipID; }
  virtual void setManipID(unsigned int manipID) { m_manipID = manipID; }
  /// Checks construction, copying and comparison on the test object.
  virtual bool selfTest() const;

  bool operator==(OxManipulatorStateCacheKey const& other) const { return m_manipID == other.m_manipID; }
  bool operator!=(OxManipulatorStateCacheKey const& other) const { return !(*this == other); }

  static OxManipulatorStateCacheKey invalidKey() { return OxManipulatorStateCacheKey(); }
  static OxManipulatorStateCacheKey nullObject() { return OxManipulatorStateCacheKey(); }
  static OxManipulatorStateCacheKey testObject() { return OxManipulatorStateCacheKey(1); }

private:
  std::uint32_t m_manipID = 0xFFFFFFFFu;
};

/// Adds the link index within the manipulator (depth-first pre-order from 0;
/// -2 the base link).
class OxLinkStateCacheKey : public OxManipulatorStateCacheKey {
public:
  OxLinkStateCacheKey() = default;
  OxLinkStateCacheKey(int manipID, int linkID)
      : OxManipulatorStateCacheKey(manipID), m_linkID(static_cast<std::uint32_t>(linkID)) {}
  /// The key's manipulator index, link index unset.
  explicit OxLinkStateCacheKey(OxManipulatorStateCacheKey const& key) : OxManipulatorStateCacheKey(key) {}
  OxLinkStateCacheKey(OxLinkStateCacheKey const& other) = default;
  OxLinkStateCacheKey& operator=(OxLinkStateCacheKey const& other) = default;
  ~OxLinkStateCacheKey() override = default;

  virtual unsigned int linkID() const { return m_linkID; }
  virtual void setLinkID(unsigned int linkID) { m_linkID = linkID; }
  bool selfTest() const override;

  bool operator==(OxLinkStateCacheKey const& other) const {
    return OxManipulatorStateCacheKey::operator==(other) && m_linkID == other.m_linkID;
  }
  bool operator!=(OxLinkStateCacheKey const& other) const { return !(*this == other); }

  static OxLinkStateCacheKey invalidKey() { return OxLinkStateCacheKey(); }
  static OxLinkStateCacheKey nullObject() { return OxLinkStateCacheKey(); }
  static OxLinkStateCacheKey testObject() { return OxLinkStateCacheKey(1, 2); }

private:
  std::uint32_t m_linkID = 0xFFFFFFFFu;
};

/// Adds the shape index within the link (the shape's proximity-database
/// index).
/// Final: the caches copy keys by value, so a derived key would be cut back
/// to this one anyway, and the look-ups read its indices without virtual calls.
class OxShapeStateCacheKey final : public OxLinkStateCacheKey {
public:
  OxShapeStateCacheKey() = default;
  OxShapeStateCacheKey(int manipID, int linkID, int shapeID)
      : OxLinkStateCacheKey(manipID, linkID), m_shapeID(static_cast<std::uint32_t>(shapeID)) {}
  /// The key's manipulator and link indices, shape index unset.
  explicit OxShapeStateCacheKey(OxLinkStateCacheKey const& key) : OxLinkStateCacheKey(key) {}
  OxShapeStateCacheKey(OxShapeStateCacheKey const& other) = default;
  OxShapeStateCacheKey& operator=(OxShapeStateCacheKey const& other) = default;
  ~OxShapeStateCacheKey() override = default;

  virtual unsigned int shapeID() const { return m_shapeID; }
  virtual void setShapeID(unsigned int shapeID) { m_shapeID = shapeID; }
  bool selfTest() const override;

  bool operator==(OxShapeStateCacheKey const& other) const {
    return OxLinkStateCacheKey::operator==(other) && m_shapeID == other.m_shapeID;
  }
  bool operator!=(OxShapeStateCacheKey const& other) const { return !(*this == other); }

  static OxShapeStateCacheKey invalidKey() { return OxShapeStateCacheKey(); }
  static OxShapeStateCacheKey nullObject() { return OxShapeStateCacheKey(); }
  static OxShapeStateCacheKey testObject() { return OxShapeStateCacheKey(1, 2, 3); }

private:
  std::uint32_t m_shapeID = 0xFFFFFFFFu;
};

#endif
