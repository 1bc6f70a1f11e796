#ifndef OX_VISUALIZATION_OXVISUALIZATIONPARAMETERS_H
#define OX_VISUALIZATION_OXVISUALIZATIONPARAMETERS_H

#include "visualization/oxDisplayOptions.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "xml/oxXmlCompoundType.h"

/// Everything that says how a system is shown: point of view, lights, render
/// settings, display options and the sizes of the guide objects, each held
/// by value.
class OxVisualizationParameters : public OxXmlCompoundType {
public:
  OxVisualizationParameters();
  OxVisualizationParameters(OxVisualizationParameters const& other);
  ~OxVisualizationParameters() override;
  OxVisualizationParameters& operator=(OxVisualizationParameters const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxVisualizationParameters.xml"; prints
  /// nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxPovParameters const& povParameters() const;
  virtual void setPovParameters(OxPovParameters const& parameters);
  virtual OxLightParameters const& lightParameters() const;
  virtual void setLightParameters(OxLightParameters const& parameters);
  virtual OxRenderParameters const& renderParameters() const;
  virtual void setRenderParameters(OxRenderParameters const& parameters);
  virtual OxDisplayOptions const& displayOptions() const;
  virtual void setDisplayOptions(OxDisplayOptions const& options);
  virtual OxGUIObjectParameters const& GUIObjectParameters() const;
  virtual void setGUIObjectParameters(OxGUIObjectParameters const& parameters);

  bool operator==(OxVisualizationParameters const& other) const;
  bool operator!=(OxVisualizationParameters const& other) const { return !(*this == other); }

  static OxVisualizationParameters nullObject() { return OxVisualizationParameters(); }
  /// The defaults looking at (0, 1, 0) from (0, -6, 15), lit by the sample
  /// light list: the start of the documents that tools make.
  static OxVisualizationParameters testObject();
  static OxXmlObject* creator() { return new OxVisualizationParameters(); }

private:
  OxPovParameters m_povParameters;
  OxLightParameters m_lightParameters;
  OxRenderParameters m_renderParameters;
  OxDisplayOptions m_displayOptions;
  OxGUIObjectParameters m_guiObjectParameters;
};

#endif
